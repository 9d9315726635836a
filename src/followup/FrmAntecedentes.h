#pragma once
#include <QDialog>

class BotonImagen;
class QTextEdit;

// The history of a matter: one line for each time an area rejected or
// answered it. It holds nothing of its own; what is typed into it goes nowhere.
class FrmAntecedentes : public QDialog {
    Q_OBJECT
public:
    FrmAntecedentes(const QString& vAntecedentes, QWidget* padre = nullptr);

    QTextEdit* RTBAntecedentesRechazo;
    BotonImagen* CmdCerrar;
};
