#pragma once
#include "platform/db/Connection.h"
#include "support/Procesos.h"
#include "support/PruebaTramiq.h"

#include <QTemporaryDir>
#include <memory>

// A PostgreSQL cluster made and run by Debian's own tools (pg_createcluster,
// pg_ctlcluster), seen by this test only: its configuration root, data,
// socket folder, name and port are its own, so the office's preparation
// script works on it as on a server without touching any other cluster of
// the machine. It starts stopped and is dropped at the end. Debian's tools
// need root: without it the test is skipped.
class ClusterDeDebian : public PruebaTramiq {
protected:
    void SetUp() override;
    void TearDown() override;

    // scripts/prepara-servidor.sh with these options; TRAMIQ_CONTRASENIA only when given.
    Salida prepara(const QStringList& opciones, const QString& contrasenia = {});
    // The environment in which Debian's tools see this cluster only, and the
    // build's tramiq-esquema is on the PATH.
    QProcessEnvironment entorno() const;
    // That tramiq-esquema: a copy of the build's that postgres can run.
    QString herramientaDelServidor() const;
    // Puts this program there instead (the build's, or one that fails).
    void instalaHerramienta(const QString& programa) const;
    // That tool run as the server's administrator on this cluster, with these options besides its socket and port.
    Salida corraLaHerramienta(const QStringList& opciones) const;
    // The administrator's settings for a database of the cluster, through its socket.
    db::ConnectionSettings ajustesDelAdministrador(const QString& base) const;
    QString archivoHba() const;
    QString archivoAuto() const;
    static QByteArray lee(const QString& archivo);
    // The cluster's superuser through its socket.
    std::unique_ptr<db::Connection> administrador(const QString& base = QStringLiteral("postgres")) const;
    // Another cluster of the test's own beside this one, made the same way on a port of its own (as on a server
    // with two): stopped, dropped at the end or by quitaOtroCluster.
    struct OtroCluster {
        QString nombre;
        int puerto = 0;
        QString hba;
    };
    OtroCluster otroCluster();
    void quitaOtroCluster(const QString& nombre);
    // The block printed for the workstations: from "[BaseDeDatos]" to the blank line after it.
    static QString lineasImpresas(const QString& salida);
    // Those lines as a workstation's settings file, readable by its user only, read by the program.
    db::ConnectionSettings ajustesImpresos(const QString& salida);
    // The program's last schema upgrade taken back on the database «tramiq»,
    // as at an office that has not upgraded yet.
    void tablasDeLaVersionAnterior() const;
    // Empty when a connection with these settings opens; otherwise why not.
    static QString falla(const db::ConnectionSettings& ajustes);

    QTemporaryDir carpeta_;
    QString cluster_;
    int puerto_ = 0;

private:
    // A cluster named "tmq" and its port, with its data and log in the test's folder.
    Salida creaCluster(int puerto) const;

    QByteArray configAnterior_;
    QStringList otros_;
    bool creado_ = false;
};
