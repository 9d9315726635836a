/*
 * Fixture helpers for screen tests: SetUp pins the client clock an hour past the server's time and
 * makes sure the users stamped on test matters exist, and the helpers log in as an area user, read
 * the last message box, pick a combo item by its key and read one column of a matter.
 */
#include "PantallaDePrueba.h"

#include "controls/CmbClaveDescrip.h"
#include "nucleo/Generales.h"
#include "platform/desktop/Reloj.h"
#include "support/AsuntosDePrueba.h"

#include <QComboBox>

void PruebaDePantalla::SetUp()
{
    PruebaConBase::SetUp();
    const QDateTime servidor = conexion().GetDate();
    // Server time cut to the minute, then plus 3600 seconds; a server time of 10:07:42 gives
    // 11:07:00. The clock is then fixed to this value for the whole test.
    ahora = QDateTime(servidor.date(), QTime(servidor.time().hour(), servidor.time().minute())).addSecs(3600);
    reloj::fija(ahora);
    // The users the tests' matters are stamped with.
    for (const char* usuario : {"juridico", "obras", "otro", "privada", "qem"})
        aseguraUsuario(conexion(), QString::fromLatin1(usuario));
}

void PruebaDePantalla::entraComo(const QString& usuario, const QString& area, const QString& nombreArea)
{
    // Every login uses the same role; the area's display name is then set in the session
    // preferences.
    iniciaSesion(usuario, area, QStringLiteral("rol03"));
    Generales::sesion().PrefNombreArea = nombreArea;
}

QString PruebaDePantalla::ultimoMensaje() const
{
    // Null string when no message box has been recorded.
    return dialogos->mensajes.empty() ? QString() : dialogos->mensajes.back().texto;
}

void PruebaDePantalla::eligeClave(CmbClaveDescrip* lista, const QString& clave)
{
    QComboBox* c = lista->combo();
    for (int i = 0; i < c->count(); ++i) {
        const QString t = c->itemText(i);
        // Matches "description - key" or "key description"; the first matching item wins. When
        // none matches the test is marked failed but goes on with the selection unchanged.
        if (t.endsWith(QStringLiteral(" - ") + clave) || t.startsWith(clave + QLatin1Char(' '))) {
            lista->setListIndex(i);
            return;
        }
    }
    ADD_FAILURE() << "no hay elemento con la clave " << clave.toStdString();
}

QString PruebaDePantalla::columna(const seguimiento::Llave& llave, const char* nombre)
{
    return prueba::columna(conexion(), llave, QString::fromLatin1(nombre));
}
