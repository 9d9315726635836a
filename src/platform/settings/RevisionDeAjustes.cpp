/*
 * Checks the settings before anything uses them and stops at the first mistake. revisa() runs
 * three kinds of check in a fixed order: first a line-by-line scan of the user's own file against
 * the table of known sections and keys, then the values of Motor and Puerto in whichever file
 * supplies them, and finally the server keys set while the engine stays embedded. lineasDe()
 * parses the file the way Qt's INI reader takes it, so that each mistake can be reported with its
 * line number. Every error message is built from the same table, which keeps the listed
 * alternatives in step with what is accepted.
 */
#include "platform/settings/RevisionDeAjustes.h"

#include "platform/settings/Ajustes.h"

#include <QFile>
#include <QSettings>
#include <vector>

namespace ajustes {

namespace {

// A known section and the key names it allows; secciones() is the only table both the checks and
// the messages read.
struct Seccion {
    QString nombre;
    QStringList claves;
};

const std::vector<Seccion>& secciones()
{
    static const std::vector<Seccion> s = {
        {QStringLiteral("BaseDeDatos"),
         {QStringLiteral("Motor"), QStringLiteral("ArchivoSQLite"), QStringLiteral("Servidor"),
          QStringLiteral("Puerto"), QStringLiteral("Nombre"), QStringLiteral("Usuario"), QStringLiteral("Contrasenia"),
          QStringLiteral("Esquema")}},
        {QStringLiteral("Carpetas"), {QStringLiteral("ArchivosEscaneados"), QStringLiteral("DocumentosGenerados")}},
        {QStringLiteral("Web"), {QStringLiteral("Pagina")}},
    };
    return s;
}

// The keys that only a server connection uses.
const QStringList kClavesDelServidor = {QStringLiteral("Servidor"),    QStringLiteral("Puerto"),
                                        QStringLiteral("Nombre"),      QStringLiteral("Usuario"),
                                        QStringLiteral("Contrasenia"), QStringLiteral("Esquema")};

// Exact, case-sensitive match; the pointer refers into the static table and stays valid, and an
// unknown name gives null.
const Seccion* seccion(const QString& nombre)
{
    for (const Seccion& s : secciones())
        if (s.nombre == nombre)
            return &s;
    return nullptr;
}

// "a, b y c"
QString enumera(const QStringList& nombres)
{
    // No names give an empty string and one name gives itself; {"[A]","[B]","[C]"} gives "[A], [B]
    // y [C]".
    if (nombres.size() < 2)
        return nombres.join(QString());
    return nombres.mid(0, nombres.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") + nombres.last();
}

QString nombresDeSecciones()
{
    QStringList n;
    for (const Seccion& s : secciones())
        n << QLatin1Char('[') + s.nombre + QLatin1Char(']');
    return enumera(n);
}

// One line of a settings file as Qt's INI reader takes it.
struct Linea {
    // Nada marks blank and comment lines; Otra marks a line that is neither a section, a key nor a
    // comment.
    enum Tipo { Nada, Seccion, Clave, Otra } tipo = Nada;
    int numero = 0;
    QString seccion;  // the section it is in (a section line: its own name)
    QString nombre;   // the key's name
    QString texto;    // the line without its blanks at the ends
};

std::vector<Linea> lineasDe(const QString& archivo)
{
    std::vector<Linea> lineas;
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return lineas;
    // Split on '\n' only; the '\r' of a CRLF ending is chopped off each line below.
    const QStringList texto = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    QString actual;
    bool continua = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        Linea l;
        // Line numbers are counted from 1 and still advance over continuation lines, which are not
        // stored, so reported numbers match the file.
        l.numero = int(i + 1);
        QString cruda = texto[i];
        if (cruda.endsWith(QLatin1Char('\r')))
            cruda.chop(1);
        l.texto = cruda.trimmed();
        // A value that ends in a backslash goes on in the next line.
        const bool sigue = cruda.endsWith(QLatin1Char('\\'));
        // A continuation line belongs to the previous value and is never classified; the chain
        // runs on while each line ends in a backslash.
        if (continua) {
            continua = sigue;
            continue;
        }
        if (l.texto.isEmpty() || l.texto.startsWith(QLatin1Char(';')) || l.texto.startsWith(QLatin1Char('#'))) {
            l.tipo = Linea::Nada;
        } else if (l.texto.startsWith(QLatin1Char('[')) && l.texto.endsWith(QLatin1Char(']'))) {
            l.tipo = Linea::Seccion;
            // "[ Web ]" gives the section "Web".
            actual = l.texto.mid(1, l.texto.size() - 2).trimmed();
            l.seccion = actual;
        } else if (l.texto.contains(QLatin1Char('='))) {
            l.tipo = Linea::Clave;
            l.seccion = actual;
            // The key name is the text before the first "=": "Motor = sqlite" gives "Motor".
            l.nombre = l.texto.section(QLatin1Char('='), 0, 0).trimmed();
            // Only a key line can start a continuation; a comment or section line ending in a
            // backslash does not.
            continua = sigue;
        } else {
            l.tipo = Linea::Otra;
        }
        lineas.push_back(l);
    }
    return lineas;
}

// The line that gives the key its value: the last that names it, as Qt reads it.
int lineaDe(const QString& archivo, const QString& seccion, const QString& clave)
{
    // The last matching line wins; 0 when no line names the key, in line with ErrorDeAjustes's
    // convention for an absent line.
    int numero = 0;
    for (const Linea& l : lineasDe(archivo))
        if (l.tipo == Linea::Clave && l.seccion == seccion && l.nombre == clave)
            numero = l.numero;
    return numero;
}

// Sections, keys and lines of the workstation's own file that the program does not know.
std::optional<ErrorDeAjustes> revisaLineas(const QString& archivo)
{
    // Problems are returned in file order, and only the first one.
    for (const Linea& l : lineasDe(archivo)) {
        ErrorDeAjustes e{archivo, l.numero, {}, {}};
        switch (l.tipo) {
        case Linea::Nada: continue;
        case Linea::Otra:
            e.queDice = QStringLiteral("«%1» no es una línea que Tramiq entienda.").arg(l.texto);
            e.queSeAdmite = QStringLiteral(
                "Cada línea es el nombre de una sección entre corchetes ([BaseDeDatos]), una clave con su valor (Motor=postgresql) o un comentario, que empieza con punto y coma (;).");
            return e;
        case Linea::Seccion:
            if (seccion(l.seccion))
                continue;
            e.queDice = QStringLiteral("«%1» no es una sección que Tramiq conozca.").arg(l.texto);
            e.queSeAdmite = QStringLiteral("Las secciones son %1.").arg(nombresDeSecciones());
            return e;
        case Linea::Clave: {
            const Seccion* s = seccion(l.seccion);
            // Tested before an unknown section, because a key above every header has an empty
            // section that seccion() would not find.
            if (l.seccion.isEmpty()) {
                e.queDice = QStringLiteral("La clave «%1» está fuera de toda sección.").arg(l.nombre);
                e.queSeAdmite = QStringLiteral("Cada clave va debajo del nombre de su sección; las secciones son %1.")
                                    .arg(nombresDeSecciones());
                return e;
            }
            // Its section's line already said what is wrong.
            if (!s || s->claves.contains(l.nombre))
                continue;
            e.queDice = QStringLiteral("«%1» no es una clave de la sección [%2].").arg(l.nombre, s->nombre);
            e.queSeAdmite = QStringLiteral("Las claves de esa sección son %1.").arg(enumera(s->claves));
            return e;
        }
        }
    }
    return std::nullopt;
}

std::optional<ErrorDeAjustes> revisaValor(const QString& clave, bool (*valido)(const QString&),
                                          const QString& queSeAdmite)
{
    const QString archivo = archivoQueDa(QStringLiteral("BaseDeDatos/") + clave);
    // Neither file holds the key, so the fallback in the code applies and there is nothing to
    // check.
    if (archivo.isEmpty())
        return std::nullopt;
    // Reading the value from this one file gives what valor() returns, since archivoQueDa() uses
    // the same precedence.
    const QString v = QSettings(archivo, QSettings::IniFormat).value(QStringLiteral("BaseDeDatos/") + clave).toString();
    if (valido(v))
        return std::nullopt;
    return ErrorDeAjustes{archivo, lineaDe(archivo, QStringLiteral("BaseDeDatos"), clave),
                          QStringLiteral("«%1=%2»: la clave %1 no admite ese valor.").arg(clave, v), queSeAdmite};
}

bool motorValido(const QString& v)
{
    const QString m = v.toLower();
    return m == QLatin1String("sqlite") || m == QLatin1String("postgresql");
}

bool puertoValido(const QString& v)
{
    bool ok = false;
    const int p = v.toInt(&ok);
    // The round trip rejects text that converts but is not written plainly, so "05432" fails
    // because 5432 prints as "5432"; 0 and 65536 are out of range.
    return ok && p >= 1 && p <= 65535 && v == QString::number(p);
}

}  // namespace

QString archivoQueDa(const QString& clave)
{
    // contains() is true even for an empty value, matching valor()'s precedence.
    for (const QString& archivo : {archivoUsuario(), archivoDefecto()})
        if (QSettings(archivo, QSettings::IniFormat).contains(clave))
            return archivo;
    return {};
}

std::optional<ErrorDeAjustes> revisa()
{
    const QString propio = archivoUsuario();
    // Only the user's own file has its lines checked; the defaults file is checked only for the
    // values of Motor and Puerto.
    if (auto e = revisaLineas(propio))
        return e;
    if (auto e = revisaValor(
            QStringLiteral("Motor"), &motorValido,
            QStringLiteral(
                "Sólo admite sqlite (una base de datos en este equipo) o postgresql (el servidor de la oficina).")))
        return e;
    if (auto e = revisaValor(
            QStringLiteral("Puerto"), &puertoValido,
            QStringLiteral(
                "Sólo admite el número del puerto del servidor, de 1 a 65535 (el que imprimió el guion de preparación del servidor; por lo común 5432).")))
        return e;
    // The server named, and the engine left to the defaults file's embedded database.
    const QSettings s(propio, QSettings::IniFormat);
    // Flags only the case where the user's file leaves Motor to the defaults file or to the sqlite
    // fallback; a user's file that sets Motor=sqlite explicitly is not flagged.
    if (!s.contains(QStringLiteral("BaseDeDatos/Motor")) &&
        valor(QStringLiteral("BaseDeDatos/Motor")).toString().toLower() != QLatin1String("postgresql")) {
        for (const QString& clave : kClavesDelServidor) {
            const int linea = lineaDe(propio, QStringLiteral("BaseDeDatos"), clave);
            if (linea == 0)
                continue;
            return ErrorDeAjustes{
                propio, linea,
                QStringLiteral(
                    "La sección [BaseDeDatos] da la clave %1 del servidor de la oficina pero no dice Motor=postgresql: Tramiq abriría una base de datos de este equipo que nadie más ve.")
                    .arg(clave),
                QStringLiteral(
                    "Escriba Motor=postgresql en esa sección para trabajar en el servidor, o quite de ella las claves del servidor para trabajar en este equipo.")};
        }
    }
    return std::nullopt;
}

}  // namespace ajustes
