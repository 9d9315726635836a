#pragma once
#include <QDialog>
#include <QStringList>
#include <QVariantList>
#include <optional>

class BotonImagen;
class QLineEdit;

// The preferences row: names that reach the login state at the next login,
// and the number of matters the search lists, which changes at once. It shows
// the row the login reads, and Guardar rewrites every row of the table.
class FrmCatPreferencias : public QDialog {
    Q_OBJECT

public:
    explicit FrmCatPreferencias(QWidget* padre = nullptr);

    // Reads the row; Empty when the table has none (Corregir then creates it).
    void carga();

    void CmdCorregir_Click();
    void CmdGuardar_Click();
    void CmdCancelar_Click();
    void CmdImprimir_Click();
    void CmdCerrar_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    enum class Estado { Vacio, Consulta, Edicion };
    void ponEstado(Estado e);
    QStringList valores() const;
    void ponValores(const QStringList& v);

    Estado estado_ = Estado::Vacio;
    Estado antes_ = Estado::Vacio;
    QStringList previos_;
    // The record as it was read (none when there was none): a correction is
    // written only over it.
    std::optional<QStringList> leidos_;
    // What the store whose answer was lost wrote, until the next finds out.
    std::optional<QStringList> enviados_;
    std::optional<QStringList> lee();
    QLineEdit* txtFields_[5];
    BotonImagen* CmdImprimir;
    BotonImagen* CmdGuardar;
    BotonImagen* CmdCancelar;
    BotonImagen* CmdCorregir;
    BotonImagen* CmdCerrar;
};
