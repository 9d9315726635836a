#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <utility>

// A user's home of the test's own: HOME points at a new folder, and the
// variables that would send the program's settings or data elsewhere
// (TRAMIQ_CONFIG, XDG_CONFIG_HOME, XDG_DATA_HOME) are unset, so the program
// finds its files where a clerk's session would. All four are put back at the end.
class CasaPropia {
public:
    CasaPropia();
    ~CasaPropia();
    CasaPropia(const CasaPropia&) = delete;
    CasaPropia& operator=(const CasaPropia&) = delete;

    bool valida() const { return casa_.isValid(); }
    QString ruta() const { return casa_.path(); }
    QString archivo(const QString& nombre) const { return casa_.filePath(nombre); }

private:
    QTemporaryDir casa_;
    QList<std::pair<const char*, QByteArray>> anteriores_;
};

// The permission bits of a file or folder, as ls shows them in octal; -1 when
// it does not exist.
int modo(const QString& ruta);
