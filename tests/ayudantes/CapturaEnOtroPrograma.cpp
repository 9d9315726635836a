#include "controls/Folio.h"
#include "nucleo/Aplicacion.h"
#include "nucleo/Generales.h"
#include "platform/db/Connection.h"
#include "platform/desktop/Reloj.h"
#include "registration/FrmRegistro.h"
#include "support/CapturaDePrueba.h"
#include "support/DialogosDePrueba.h"

#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <memory>

namespace {

void escribe(const QString& linea)
{
    std::puts(linea.toUtf8().constData());
}

}  // namespace

// Another Tramiq of the workstation's user, sharing its settings folder
// (TRAMIQ_CONFIG): its capture screen stores one document, filled as the tests
// fill it with the reference given, on the PostgreSQL database and schema
// given, as the user given, answering "Sí" to its question. It writes each
// message shown ("mensaje: ", line breaks as \r) and the folio the screen
// shows at the end ("folio: ").
// Arguments: socket folder, port, database, login, schema, user, reference, date and time (ISO).
int main(int argc, char** argv)
{
    Aplicacion app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() != 9)
        return 2;
    db::ConnectionSettings ajustes;
    ajustes.engine = db::Engine::PostgreSQL;
    ajustes.host = a[1];
    ajustes.port = a[2].toInt();
    ajustes.database = a[3];
    ajustes.user = a[4];
    ajustes.schema = a[5];
    db::Connection conexion(ajustes);
    conexion.open();
    Generales::EstadoDeSesion& sesion = Generales::sesion();
    sesion.Conexion = &conexion;
    sesion.CveUsuarioSesion = sesion.NombreUsuarioSesion = a[6];
    sesion.Saludo = a[6] + Generales::DosEnter;
    reloj::fija(QDateTime::fromString(a[8], Qt::ISODate));
    const auto dialogos = std::make_shared<DialogosDePrueba>();
    dialogos::instala(dialogos);
    dialogos->responde(dialogos::Respuesta::Si);
    FrmRegistro f;
    llenaLaCaptura(f, a[7]);
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdGuardar")), Qt::LeftButton);
    for (const dialogos::Mensaje& m : dialogos->mensajes)
        escribe(QStringLiteral("mensaje: ") + QString(m.texto).replace(QLatin1Char('\r'), QStringLiteral("\\r")));
    escribe(QStringLiteral("folio: ") + f.findChild<Folio*>(QStringLiteral("MskFolio"))->folio());
    dialogos::instala(nullptr);
    return 0;
}
