#pragma once
#include <QDialog>
#include <QStringList>

class CmdAceptar;
class CmdCerrar;
class QListWidget;

// The officials, active or not, who get a copy of the matter being routed.
// It stores nothing: the routing screen reads its ticks when it stores.
class FrmTurnarCopia : public QDialog {
    Q_OBJECT
public:
    explicit FrmTurnarCopia(QWidget* padre = nullptr);

    // Keys of the ticked officials, in list order.
    QStringList FuncionariosMarcados() const;
    // Ticks exactly the officials of those keys.
    void Marca(const QStringList& claves);
    // "&Cerrar" answered "SI": the ticks are to be dropped.
    bool Descartada() const { return descartada_; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QListWidget* LstFuncionarios;
    ::CmdAceptar* CmdAceptar;
    ::CmdCerrar* CmdCerrar;
    bool descartada_ = false;
};
