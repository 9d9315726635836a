#pragma once
#include <QApplication>

// The program's event delivery, and its last net: no exception leaves an
// event handler. A failure that a handler did not report itself is shown as
// the screens show theirs (Generales::MensajeDeLaFalla), and the program goes
// on with its windows, and what was typed in them, as they were. Every
// handler still reports its own failures, with what it knows of them: the net
// only keeps the program alive when one did not.
//
// What the net caught is written, with the screen and the widget whose
// handler let it through, to a log beside the workstation's settings
// (archivoDeFallas), for the technician: the failure's own text with no
// connection's settings in it, the password included
// (registroDeFallas::sinAjustesDeConexion), in a log that stays small: past
// registroDeFallas::LargoMaximo it becomes Tramiq-fallas-anterior.log.
class Aplicacion : public QApplication {
public:
    Aplicacion(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* evento) override;

    // How many failures reached the net since the program started, for a
    // check that no handler lets one through.
    static int fallasAtrapadas();
    // The line written of the last one (empty before any).
    static QString ultimaFalla();
    // The log: Tramiq-fallas.log in the folder of the settings file.
    static QString archivoDeFallas();
};
