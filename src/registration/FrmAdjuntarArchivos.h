#pragma once
#include <QDialog>

class CmdCerrar;
class DatosCapturaInicial;
class QPushButton;

// Looks a matter up and opens the picker that links scanned files to it.
class FrmAdjuntarArchivos : public QDialog {
    Q_OBJECT
public:
    explicit FrmAdjuntarArchivos(QWidget* padre = nullptr);

    ::DatosCapturaInicial* Panel() const { return DatosCapturaInicial; }

private:
    void Adjunta();

    ::DatosCapturaInicial* DatosCapturaInicial;
    QPushButton* CmdAdjuntar;
    ::CmdCerrar* CmdCerrar;
    QString folio_;
    QString anio_;
};
