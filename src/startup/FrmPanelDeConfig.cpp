/*
 * Builds a small dialog that edits the system configuration record: last version date, criticality
 * 1 to 3, and database access. Carga fills the controls from compuerta::LeeConfiguracion, using
 * defaults when the read fails or values are missing. CmdAceptar_Click validates the criticality,
 * asks llamadas::yaQuedo whether that exact record is already stored, and otherwise runs
 * sp_WUNConfiguracion. GuardadoDeLaConfiguracion describes the record with key Id 1, for the
 * stored-already check and for noting an uncertain save. LblMensaje explains the criticality
 * chosen from the list.
 */
#include "startup/FrmPanelDeConfig.h"
#include "startup/BotonDeDialogo.h"

#include "controls/ControlesConNombre.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "nucleo/Pantallas.h"
#include "platform/db/Command.h"
#include "platform/db/Error.h"
#include "startup/Compuerta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// Transparent background so the form's background image shows behind the text.
QLabel* etiqueta(QWidget* padre, const QString& texto, const QRect& lugar)
{
    auto* l = new QLabel(texto, padre);
    l->setGeometry(lugar);
    l->setStyleSheet(QStringLiteral("QLabel { background: transparent; }"));
    return l;
}

const bool registrada =
    pantallas::registra(QStringLiteral("MnuPanelDeConfig"), [](QWidget* padre) { return new FrmPanelDeConfig(padre); });

}  // namespace

FrmPanelDeConfig::FrmPanelDeConfig(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmPanelDeConfig"));
    setWindowTitle(QStringLiteral("Panel de Configuración"));
    setFixedSize(319, 181);
    imagenes::ponFondo(this, Generales::sesion().FondoFormularios);

    etiqueta(this, QStringLiteral("Fecha de la ultima versión:"), QRect(10, 12, 164, 22));
    dtpFechaUltimaVersion_ = controlesConNombre::fecha("DTPFechaUltimaVersion", this);
    dtpFechaUltimaVersion_->setGeometry(176, 12, 130, 22);

    etiqueta(this, QStringLiteral("Criticidad:"), QRect(10, 42, 164, 22));
    CmbCriticidad = new QComboBox(this);
    CmbCriticidad->setObjectName(QStringLiteral("CmbCriticidad"));
    CmbCriticidad->setGeometry(176, 42, 60, 22);
    // Editable but with NoInsert, so typed text never joins the list; the list stays 1, 2, 3, and
    // anything typed is checked by CriticidadValida on saving.
    CmbCriticidad->setEditable(true);
    CmbCriticidad->setInsertPolicy(QComboBox::NoInsert);

    // This first text remains when the loaded criticality has no explanation, such as an empty
    // value.
    LblMensaje = new QLabel(QStringLiteral("Diseño"), this);
    LblMensaje->setObjectName(QStringLiteral("LblMensaje"));
    LblMensaje->setGeometry(12, 70, 295, 34);
    LblMensaje->setWordWrap(true);
    LblMensaje->setStyleSheet(QStringLiteral("QLabel { color: rgb(128,0,0); background: transparent; }"));

    ChkAcceso = new QCheckBox(QStringLiteral("Acceso a la B.D."), this);
    ChkAcceso->setObjectName(QStringLiteral("ChkAcceso"));
    ChkAcceso->setGeometry(12, 112, 150, 22);

    QPushButton* aceptar = botonDeDialogo(this, "CmdAceptar", QStringLiteral("&Aceptar"), QStyle::SP_DialogSaveButton,
                                          QRect(150, 130, 76, 44));
    aceptar->setToolTip(QStringLiteral("Guardar preferencias"));
    QFont letra(QStringLiteral("Comic Sans MS"));
    letra.setPointSizeF(8.25);
    aceptar->setFont(letra);
    QPushButton* cerrar = botonDeDialogo(this, "CmdCerrar", QStringLiteral("&Cerrar"), QStyle::SP_DialogCloseButton,
                                         QRect(232, 130, 76, 44));
    connect(aceptar, &QPushButton::clicked, this, &FrmPanelDeConfig::CmdAceptar_Click);
    // Esc presses "Cerrar".
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);

    // Choosing from the list explains the choice; typing does not.
    connect(CmbCriticidad, &QComboBox::textActivated, this, &FrmPanelDeConfig::MuestraExplicacion);

    Generales::CentraFormulario(this);
    Carga();
}

// Exact match with no trimming, unlike CriticidadValida: " 2" gets no explanation but is still
// accepted on saving.
std::optional<QString> FrmPanelDeConfig::Explicacion(const QString& criticidad)
{
    if (criticidad == QLatin1String("1"))
        return QStringLiteral("Es necesario actualizar versión de Pelarix");
    if (criticidad == QLatin1String("2"))
        return QStringLiteral("Es posible continuar sin problema.");
    if (criticidad == QLatin1String("3"))
        return QStringLiteral("No es posible acceder a Pelarix.");
    return std::nullopt;
}

std::optional<int> FrmPanelDeConfig::CriticidadValida(const QString& texto)
{
    // Surrounding spaces are dropped, so "2 " gives 2; "4", "02" and an empty string give nullopt.
    const QString t = texto.trimmed();
    if (t == QLatin1String("1") || t == QLatin1String("2") || t == QLatin1String("3"))
        return t.toInt();
    return std::nullopt;
}

void FrmPanelDeConfig::GuardaConfiguracion(db::Connection& c, const QDate& fechaUltimaVersion, int criticidad,
                                           bool acceso)
{
    db::Command cmd(c);
    cmd.setProcedure(QStringLiteral("sp_WUNConfiguracion"));
    // The date goes as midnight of that day, and access as 1 or 0.
    cmd.appendDate(QStringLiteral("@FechaUltimaVersion"), QDateTime(fechaUltimaVersion, QTime(0, 0)));
    cmd.appendInt(QStringLiteral("@Criticidad"), criticidad);
    cmd.appendInt(QStringLiteral("@Acceso"), acceso ? 1 : 0);
    cmd.execute();
}

llamadas::Guardado FrmPanelDeConfig::GuardadoDeLaConfiguracion(const QDate& fechaUltimaVersion, int criticidad,
                                                               bool acceso)
{
    // Values are in the same form the procedure receives (midnight date, access as 1 or 0), so the
    // stored-already check compares like with like.
    return {QStringLiteral("Configuracion"),
            {{QStringLiteral("Id"), 1}},
            {},
            {{QStringLiteral("FechaUltimaVersion"), QDateTime(fechaUltimaVersion, QTime(0, 0))},
             {QStringLiteral("Criticidad"), criticidad},
             {QStringLiteral("Acceso"), acceso ? 1 : 0}},
            false};
}

void FrmPanelDeConfig::MuestraExplicacion(const QString& criticidad)
{
    if (const auto texto = Explicacion(criticidad))
        LblMensaje->setText(*texto);
}

void FrmPanelDeConfig::Carga()
{
    // The list is filled before the stored value is set; textActivated fires only on a user's
    // choice, so filling it shows no explanation.
    CmbCriticidad->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // Default-constructed: after a failed read the date is invalid and both values are null, so
    // the defaults below apply.
    compuerta::Configuracion cfg;
    try {
        cfg = compuerta::LeeConfiguracion(Generales::conexion());
    } catch (const db::Error& e) {
        Generales::MensajeErrorBD(
            e, QStringLiteral("No se pudo leer la configuración del sistema: lo que se muestra no es lo guardado."));
    }
    // A record without a date shows this program's version date.
    dtpFechaUltimaVersion_->setDate(cfg.FechaUltimaVersion.isValid() ? cfg.FechaUltimaVersion.date()
                                                                     : Generales::sesion().FechaVersion.date());
    // A null criticality leaves the edit text empty; otherwise the stored number is shown.
    CmbCriticidad->setEditText(cfg.Criticidad.isNull() ? QString() : QString::number(cfg.Criticidad.toInt()));
    // No value counts as allowed, as at start-up: saving never locks everyone out by itself.
    ChkAcceso->setChecked(cfg.Acceso.isNull() || cfg.Acceso.toBool());
    MuestraExplicacion(CmbCriticidad->currentText());
}

void FrmPanelDeConfig::CmdAceptar_Click()
{
    const auto criticidad = CriticidadValida(CmbCriticidad->currentText());
    if (!criticidad) {
        Generales::MensajeError(Generales::sesion().Saludo +
                                QStringLiteral("La criticidad debe ser 1, 2 ó 3. Verifique. :("));
        return;
    }
    const QDate fecha = dtpFechaUltimaVersion_->date();
    // Built before the try, so the catch can record exactly what was being saved.
    const llamadas::Guardado fijada = GuardadoDeLaConfiguracion(fecha, *criticidad, ChkAcceso->isChecked());
    try {
        // The same record, stored already by a store whose answer was lost, is not written again.
        if (!llamadas::yaQuedo(Generales::conexion(), fijada))
            GuardaConfiguracion(Generales::conexion(), fecha, *criticidad, ChkAcceso->isChecked());
    } catch (const db::Error& e) {
        // The error and the record are passed on before the message, so the message can report
        // what was found out.
        llamadas::anotaSiFueIncierto(e, fijada);
        Generales::MensajeError(Generales::sesion().Saludo +
                                Generales::TextoErrorAlmacenarAveriguado(
                                    e, QStringLiteral("la configuración se guardó"), QStringLiteral("Aceptar")));
        return;
    }
    Generales::MensajeInformativo(QStringLiteral("Actualización exitosa"));
}
