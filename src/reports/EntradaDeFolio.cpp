/*
 * Creates a folio box and an editable year list on a parent widget, and turns Enter in either one
 * into the Enter signal. tecleado then checks the typed folio and year against the matters,
 * telling the user when the folio is missing and clearing the folio box.
 */
#include "reports/EntradaDeFolio.h"

#include "nucleo/Generales.h"
#include "platform/db/Error.h"
#include "platform/desktop/Reloj.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

EntradaDeFolio::EntradaDeFolio(QWidget* padre) : QObject(padre)
{
    txtFolio = new QLineEdit(padre);
    txtFolio->setObjectName(QStringLiteral("txtFolio"));
    txtFolio->setMaxLength(5);
    // Up to five digits; empty text is accepted too, so an empty folio can reach tecleado.
    txtFolio->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), txtFolio));
    CboAnio = new QComboBox(padre);
    CboAnio->setObjectName(QStringLiteral("CboAnio"));
    CboAnio->setEditable(true);
    CboAnio->setInsertPolicy(QComboBox::NoInsert);
    CboAnio->lineEdit()->setMaxLength(4);
    CboAnio->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), CboAnio));
    // The list offers the years of the Anio table, yet the current year is shown even when it is
    // not among them; NoInsert keeps typed years out of the list.
    const db::Recordset anios = Generales::conexion().consulta(QStringLiteral("SELECT Anio FROM Anio"));
    for (const QVariantList& fila : anios.filas())
        CboAnio->addItem(fila.value(0).toString());
    CboAnio->setEditText(QString::number(reloj::hoy().year()));

    // Keys typed in the year box reach the list, which hands them to its
    // line edit without passing them through that one's filters.
    txtFolio->installEventFilter(this);
    CboAnio->installEventFilter(this);
}

std::optional<informes::FolioAnio> EntradaDeFolio::tecleado()
{
    const informes::FolioAnio asunto{txtFolio->text(), CboAnio->currentText()};
    bool existe = false;
    try {
        existe =
            !Generales::ConsultaVacia(QStringLiteral("SELECT Folio FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ?"),
                                      {asunto.folio, asunto.anio});
    } catch (const db::Error& e) {
        Generales::MensajeErrorBD(
            e, QStringLiteral("No se pudo revisar si existe el folio %1 del año %2.").arg(asunto.folio, asunto.anio));
        // On a database error the folio stays in the box, unlike the other two outcomes.
        return std::nullopt;
    }
    if (!existe)
        Generales::MensajeInformativo(QStringLiteral("El Folio '") + asunto.folio + QStringLiteral("' no Existe"));
    txtFolio->clear();
    return existe ? std::optional(asunto) : std::nullopt;
}

bool EntradaDeFolio::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Only Return and Enter are consumed; every other event reaches the box as usual.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            emit Enter();
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}
