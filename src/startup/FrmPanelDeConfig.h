#pragma once
#include "llamadas/GuardadoIncierto.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;

// Edits the access and version record the start-up gate reads.
class FrmPanelDeConfig : public QDialog {
    Q_OBJECT

public:
    explicit FrmPanelDeConfig(QWidget* padre = nullptr);

    // The explanation of a criticality; nothing for a text that has none.
    static std::optional<QString> Explicacion(const QString& criticidad);
    // 1, 2 or 3; nothing for any other text.
    static std::optional<int> CriticidadValida(const QString& texto);
    // Stores the record through sp_WUNConfiguracion.
    static void GuardaConfiguracion(db::Connection& c, const QDate& fechaUltimaVersion, int criticidad, bool acceso);
    // That store, as the session remembers one whose answer was lost: it only sets the record.
    static llamadas::Guardado GuardadoDeLaConfiguracion(const QDate& fechaUltimaVersion, int criticidad, bool acceso);

private:
    void Carga();
    void CmdAceptar_Click();
    void MuestraExplicacion(const QString& criticidad);

    QDateEdit* dtpFechaUltimaVersion_;
    QComboBox* CmbCriticidad;
    QLabel* LblMensaje;
    QCheckBox* ChkAcceso;
};
