/*
 * Builds, once, the seventeen tip texts that the tips screen pages through, in the order its
 * position counts them from 1. Each text is assembled from fixed pieces: carriage-return line
 * breaks, a shared closing line and shared lead-ins. The six shortcut tips get a common frame from
 * deTeclado. The list is a function-local static, built on the first call, kept for the rest of
 * the run and returned by reference.
 */
#include "startup/TextosTips.h"

namespace {

// Line breaks are carriage returns, not newlines; the tips screen passes each text through
// dialogos::textoVisible before showing it.
const QString kUno = QStringLiteral("\r");
// Two breaks leave a blank line between paragraphs.
const QString kDos = QStringLiteral("\r\r");
// Every tip but the last ends with this line after a blank line; the last tip places it before its
// credit line.
const QString kFinal = kDos + QStringLiteral("Pruebalo!!!!!..... funciona de verdad!!!! ;-)");
// The opening words shared by the six shortcut tips, which deTeclado places as their middle
// paragraph.
const QString kPrincipal = QStringLiteral("Cuando te encuentras en la pantalla principal de TRAMIQ");
// The lead-in of tips 12 to 16, followed directly by the instruction, which is why it ends in a
// comma and a space.
const QString kPruebalo = QStringLiteral("Pruébalo ahora mismo!, ");

// Lays out a shortcut tip as three paragraphs followed by the closing.
QString deTeclado(const QString& primera, const QString& tecla)
{
    // For the first use, the result reads: the Captura title, a blank line, the shared opening, a
    // blank line, the Ctrl + C sentence, a blank line, then the closing line.
    return primera + kDos + kPrincipal + kDos + tecla + kFinal;
}

}  // namespace

// The static is initialised only once, even when the first calls come from several threads, as
// C++11 requires; later calls return the same list.
const QStringList& TextosTips()
{
    // The order here is the order the screen shows, and the numbered comments count it. Adding,
    // removing or moving an entry shifts every later tip. The tips screen's header gives its
    // position as 1 to 17, which matches this size; its forward check uses size(). Tips 2, 4, 11,
    // 15 and 16 refer to that screen's controls: the focused Next button, Alt + S, the list, and
    // the two boxes.
    static const QStringList tips = {
        // 1
        QStringLiteral(
            "Muchos usuarios tienen la mala costumbre de utilizar el Mouse para manejar las aplicaciones de Windows. Es cierto, ésta técnica ") +
            QStringLiteral("reduce considerablemente la eficiencia en el manejo de los programas para Windows.") +
            kDos +
            QStringLiteral(
                "Aplicate!!!, el uso del teclado y las combinaciones de teclas principales de cualquier programa te da un plus y aumentará tu eficiencia al manejar cualquier sistema o aplicación de Windows.") +
            kFinal,
        // 2
        QStringLiteral("Puedes hacer clic en un botón de comando con <BARRA ESPACIADORA>") + kDos +
            QStringLiteral(
                "Cuando un botón de comando tiene el foco como ahora lo tiene el botón siguiente, puedes pulsar la <BARRA ESPACIADORA> ") +
            QStringLiteral(
                "y es como si se hiciera clic en el botón. Pruébalo ahora, pulsa la <BARRA ESPACIADORA> y verás que pasarás al siguiente Tip.") +
            kFinal,
        // 3
        QStringLiteral("Puedes ejecutar cualquier módulo con el teclado.") + kUno +
            QStringLiteral("Los menues y las opciones de los menues también tienen letras subrayadas.") + kUno +
            QStringLiteral("Estando en la pantalla principal de TRAMIQ: ") + kUno +
            QStringLiteral("1. Presiona la tecla <ALT>, verás como se resaltan las letras subrayadas de cada menu") +
            kUno +
            QStringLiteral(
                "2. Enseguida pulsa una de las letras subrayadas para desplegar las opciones del menú y sus respectivas letras subrayadas") +
            kUno + QStringLiteral("3. Finalmente pulsa la letra de la opción que necesites ejecutar.") + kDos +
            QStringLiteral(
                "Nota: Después de pulsar <ALT> también puedes seleccionar cualquier módulo con flechas del cursor y cuando estés sobre la opción deseada pulsa <ENTER> .") +
            kFinal,
        // 4
        QStringLiteral("Puedes hacer clic en un botón de comando con <ALT + Tecla Subrayada>") + kDos +
            QStringLiteral(
                "Los botones de comando tienen una letra subrayada, y al pulsar la tecla ALT + (Letra subrayada), es como si se hiciera clic en el botón. Pruebalo ahora mismo, pulsa <ALT + S> y verás que pasarás al siguiente Tip.") +
            kFinal,
        // 5 to 10
        deTeclado(QStringLiteral("Puedes ejecutar el módulo de Captura desde el teclado."),
                  QStringLiteral("al pulsar <Ctrl + C> se ejecuta automáticamente la pantalla para Captuar asuntos.")),
        deTeclado(
            QStringLiteral("Puedes ejecutar el módulo de Turnar Asunto desde el teclado."),
            QStringLiteral("al pulsar <Ctrl + T> se ejecuta automáticamente la pantalla para Turnar un Asunto.)")),
        deTeclado(
            QStringLiteral("Puedes ejecutar el módulo de Seguimiento del Asunto desde el teclado."),
            QStringLiteral(
                "al pulsar <Ctrl + S> se ejecuta automáticamente la pantalla para dar el Seguimiento a un Asunto.")),
        deTeclado(
            QStringLiteral("Puedes ejecutar el módulo de Reportes Frecuentes desde el teclado."),
            QStringLiteral("al pulsar <Ctrl + R> se ejecuta automáticamente la pantalla de Reportes Frecuentes.")),
        deTeclado(QStringLiteral("Puedes ejecutar el módulo de Modificar Datos del Asunto desde el teclado."),
                  QStringLiteral(
                      "al pulsar <Ctrl + M> se ejecuta automáticamente la pantalla de Modificar Datos del Asunto.")),
        deTeclado(QStringLiteral("Puedes ejecutar el módulo de Entrega Física desde el teclado."),
                  QStringLiteral("al pulsar <Ctrl + E> se ejecuta automáticamente la pantalla de Entrega Física .")),
        // 11
        QStringLiteral("Puedes deplegar una lista de elementos con el teclado.") + kDos +
            QStringLiteral(
                "Cuando el foco se encuentre en un control que despliegue varios elementos (como el que esta abajo) al pulsar la combinación de teclas <ALT + Flecha abajo> se despliega la lista ") +
            QStringLiteral("para ver los elementos que contiene y luego con flechas del cursor poder seleccionarlos.") +
            kDos +
            QStringLiteral(
                "Pruébalo ahora mismo!, ve a la lista desplegable de mas abajo y pulsa <Alt + Flecha abajo> verás los demás elementos de la lista. ") +
            kFinal,
        // 12
        QStringLiteral(
            "Que en cualquier sistema operativo Windows la tecla estándar para avanzar entre los campos de cualquier pantalla es con la tecla <TAB> y que esto funciona en cualquier sistema operativo Windows.") +
            kDos + kPruebalo +
            QStringLiteral(
                "pulsa la tecla TAB varias veces y verás que el foco pasará por todos los controles de esta pantalla.") +
            kFinal,
        // 13
        QStringLiteral(
            "Que en cualquier sistema operativo Windows al presionar la combinación de teclas <ALT + TAB> puedes trasladarte por las aplicaciones activas en la barra de tareas") +
            kDos + kPruebalo +
            QStringLiteral(
                "pulsa la tecla <ALT> y no dejes de presionarla, enseguida pulsa <TAB> y veras las aplicaciones que tienes activas, pulsa varias veces <TAB> y suelta las dos teclas cuando llegues a la aplicación que necesitas activar.") +
            kFinal,
        // 14
        QStringLiteral(
            "Que en cualquier sistema operativo Windows al presionar <Tecla Windows + E> se ejecuta el Explorador de Windows.") +
            kDos + kPruebalo + QStringLiteral("pulsa <Tecla Windows + E> y se ejecutará el Explorador de Windows.") +
            kFinal,
        // 15
        QStringLiteral(
            "Que en cualquier sistema operativo Windows al presionar <Ctrl + C> Copia el texto seleccionado, <Ctrl + X> Corta el texto seleccionado y <Ctrl + V> Pega el texto copiado o cortado.") +
            kDos + kPruebalo +
            QStringLiteral(
                "Selecciona el texto de la caja de texto de abajo, copialo <Ctrl + C> o cortalo <Ctrl + X> y pégalo <Ctrl + V> en en la otra caja de texto que está más abajo.") +
            kFinal,
        // 16
        QStringLiteral(
            "Que en cualquier sistema operativo Windows al presionar <Ctrl + Z> Deshacer la ultima acción de copiar, cortar o pegar.") +
            kDos + kPruebalo +
            QStringLiteral(
                "Selecciona el texto de abajo, cortalo y luego pulsa <Ctrl + Z> verás que se deshace la ultima acción de cortar o pegar acción.") +
            kFinal,
        // 17
        QStringLiteral(
            "Creeme!!, que si aplicas todos estos Tips, tu habilidad en al manejo de cualquier computadora aumentará de manera considerable.") +
            kDos + kDos + kFinal + QStringLiteral("Tips recopilados por: ") +
            QStringLiteral("el equipo de Soporte Técnico de la Tarvosia."),
    };
    // Returned by reference to the static, so each call makes no copy and every caller indexes the
    // same texts.
    return tips;
}
