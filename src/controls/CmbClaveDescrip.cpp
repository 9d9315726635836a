/*
 * Implements the key+description list over an editable QComboBox whose items carry their key as
 * user data. Each fill runs its query and builds every item's text and key from the rows, and only
 * then touches the combo. The choice is read back through ListIndex, which counts text typed over
 * an item as no choice. The key getters and the Elige/Establece setters build on ListIndex and on
 * setListIndex, which raises Click. Completion while typing goes through
 * Generales::AutoCompletaCombo, and the key filter marks deletions in the session. Two free
 * helpers fill and read a list of years.
 */
#include "controls/CmbClaveDescrip.h"

#include "controls/Protege.h"
#include "nucleo/Generales.h"
#include "platform/db/Dates.h"
#include "platform/db/Error.h"
#include "platform/desktop/Reloj.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

CmbClaveDescrip::CmbClaveDescrip(QWidget* padre) : QWidget(padre), combo_(new QComboBox(this))
{
    combo_->setObjectName(QStringLiteral("Combo1"));
    // Editable so that text can be typed, but with NoInsert a typed text never becomes an item:
    // the items are only the rows of the fills.
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // Completion is ours (AutoCompletaCombo), not Qt's.
    combo_->setCompleter(nullptr);
    combo_->setMaxVisibleItems(15);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->addWidget(combo_);
    setFocusProxy(combo_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // activated comes only from the user, also when the current item is chosen again, so each such
    // choice raises Click.
    connect(combo_, &QComboBox::activated, this, &CmbClaveDescrip::Click);
    // textEdited fires only for the user's typing, not for setEditText, so the program's own text
    // changes never start a completion.
    connect(combo_->lineEdit(), &QLineEdit::textEdited, this, [this] { Generales::AutoCompletaCombo(combo_); });
    // The filter sees each key press before the line edit acts on it, so the flag is set before
    // the deletion's textEdited runs the completion.
    combo_->lineEdit()->installEventFilter(this);
}

bool CmbClaveDescrip::eventFilter(QObject* objeto, QEvent* evento)
{
    // With an empty text there is nothing to delete, and the flag stays as it is.
    if (objeto == combo_->lineEdit() && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // What was just deleted must not be completed again.
        if ((tecla == Qt::Key_Backspace || tecla == Qt::Key_Delete) && !combo_->currentText().isEmpty())
            Generales::sesion().OmitirAutocompletar = true;
    }
    // The key press is never consumed here: the line edit still handles it.
    return QWidget::eventFilter(objeto, evento);
}

QString CmbClaveDescrip::Clave(int TotalCarac) const
{
    return Text().left(TotalCarac);
}

QString CmbClaveDescrip::ClaveDerecha(int TotalCarac) const
{
    return Text().right(TotalCarac);
}

int CmbClaveDescrip::ListIndex() const
{
    const int i = combo_->currentIndex();
    // Qt keeps currentIndex while the user types over the item, so the item's text must also equal
    // the shown text. For example, with item 0 "07 Centro" chosen and the text edited to "07 Cen",
    // the index is still 0 but the texts differ, so the result is -1.
    return (i >= 0 && combo_->itemText(i) == combo_->currentText()) ? i : -1;
}

QString CmbClaveDescrip::ClaveElegida() const
{
    // Built on ListIndex, so a text typed over the chosen item gives an empty key rather than that
    // item's key.
    const int i = ListIndex();
    return i < 0 ? QString() : combo_->itemData(i).toString();
}

QString CmbClaveDescrip::ClaveDelTexto() const
{
    // The match is exact and case-sensitive, so "07 centro" is not the item "07 Centro". An empty
    // text never matches, even an item whose text is empty.
    const int i = Text().isEmpty() ? -1 : combo_->findText(Text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    return i < 0 ? QString() : combo_->itemData(i).toString();
}

void CmbClaveDescrip::setListIndex(int indice)
{
    // Any index out of range, -1 included, clears both the choice and the text, and raises no
    // Click.
    if (indice < 0 || indice >= combo_->count()) {
        combo_->setCurrentIndex(-1);
        combo_->setEditText(QString());
        return;
    }
    combo_->setCurrentIndex(indice);
    // A choice already current still shows its own text again.
    combo_->setEditText(combo_->itemText(indice));
    // Click is raised for every valid index, even when that item was already chosen.
    emit Click();
}

void CmbClaveDescrip::llena(const QString& sentencia, const QVariantList& valores, Disposicion disposicion,
                            bool reemplaza)
{
    // The query runs before the combo is read or changed. If it throws, the items, the choice and
    // the text stay as they were.
    const db::Recordset rs = Generales::conexion().consulta(sentencia, valores);
    // When appending, the shown text and choice are saved so they can be restored. A refill starts
    // from no choice and an empty text.
    const QString texto = reemplaza ? QString() : combo_->currentText();
    const int elegido = reemplaza ? -1 : combo_->currentIndex();
    QList<QPair<QString, QString>> elementos;  // text and key
    for (const QVariantList& fila : rs.filas()) {
        const QVariant clave = fila.value(0);
        if (disposicion == Disposicion::UnDato) {
            // The exception leaves the combo untouched, because no item has been added yet.
            if (clave.isNull())
                throw db::Error(db::ErrorDatoInvalido, QStringLiteral("La lista recibió un valor nulo."));
            elementos.append({clave.toString(), clave.toString()});
            continue;
        }
        // A null column becomes an empty string. For example, the row ("07", "Centro") gives the
        // text "07 Centro" in ClaveDescrip and "Centro - 07" in DescripClave, with the key "07"
        // either way.
        const QString c = clave.isNull() ? QString() : clave.toString();
        const QString d = fila.value(1).isNull() ? QString() : fila.value(1).toString();
        elementos.append(
            {disposicion == Disposicion::ClaveDescrip ? c + QLatin1Char(' ') + d : d + QStringLiteral(" - ") + c, c});
    }
    // Blocks the combo's own signals while it is cleared and filled, so listeners of the combo see
    // no index or text changes from the fill itself.
    const QSignalBlocker bloqueo(combo_);
    if (reemplaza)
        combo_->clear();
    for (const auto& [elemento, clave] : elementos)
        combo_->addItem(elemento, clave);
    // Appending to an empty list would choose its first item: the text stays as it was.
    if (elegido < 0) {
        // Also reached on every refill (elegido is -1), so a refilled list shows no choice and an
        // empty text even though Qt chose its first item.
        combo_->setCurrentIndex(-1);
        combo_->setEditText(texto);
    }
}

void CmbClaveDescrip::LLenaCmbClaveDescrip(const QString& sentencia, const QVariantList& valores)
{
    llena(sentencia, valores, Disposicion::ClaveDescrip, false);
}

void CmbClaveDescrip::LLenaCmbDescripClave(const QString& sentencia, const QVariantList& valores)
{
    llena(sentencia, valores, Disposicion::DescripClave, false);
}

void CmbClaveDescrip::LlenaCmbConUnDato(const QString& sentencia, const QVariantList& valores)
{
    llena(sentencia, valores, Disposicion::UnDato, false);
}

void CmbClaveDescrip::RellenaCmbClaveDescrip(const QString& sentencia, const QVariantList& valores)
{
    llena(sentencia, valores, Disposicion::ClaveDescrip, true);
}

void CmbClaveDescrip::RellenaCmbDescripClave(const QString& sentencia, const QVariantList& valores)
{
    llena(sentencia, valores, Disposicion::DescripClave, true);
}

void CmbClaveDescrip::RellenaCmbConUnDato(const QString& sentencia, const QVariantList& valores)
{
    llena(sentencia, valores, Disposicion::UnDato, true);
}

void CmbClaveDescrip::EstableceElemento(const QString& Clave, int TotalCarac)
{
    // Every match calls setListIndex, so Click is raised once per match. For example, with
    // TotalCarac 2 and the key "01", both "01 Norte" and "012 Sur" match, and "012 Sur" ends
    // chosen.
    for (int i = 0; i < combo_->count(); ++i)
        if (combo_->itemText(i).left(TotalCarac) == Clave)
            setListIndex(i);
}

void CmbClaveDescrip::EstableceElementoDerecha(const QString& Clave, int TotalCarac)
{
    for (int i = 0; i < combo_->count(); ++i)
        if (combo_->itemText(i).right(TotalCarac) == Clave)
            setListIndex(i);
}

void CmbClaveDescrip::EligeClave(const QString& clave)
{
    // An empty key, or one no item carries, clears the choice and the text without raising Click.
    setListIndex(clave.isEmpty() ? -1 : combo_->findData(clave, Qt::UserRole, Qt::MatchExactly));
}

QString CmbClaveDescrip::TextoDeLaClave(const QString& clave) const
{
    const int i = clave.isEmpty() ? -1 : combo_->findData(clave, Qt::UserRole, Qt::MatchExactly);
    return i < 0 ? QString() : combo_->itemText(i);
}

void CmbClaveDescrip::Clear()
{
    // Signals are blocked, so clearing raises neither Click nor the combo's change signals.
    const QSignalBlocker bloqueo(combo_);
    combo_->clear();
    combo_->setEditText(QString());
}

QString CmbClaveDescrip::Text() const
{
    return combo_->currentText();
}

void CmbClaveDescrip::setText(const QString& texto)
{
    // Only the shown text changes: the index stays, so ListIndex turns -1 unless the text equals
    // the current item's.
    const QSignalBlocker bloqueo(combo_);
    combo_->setEditText(texto);
}

int CmbClaveDescrip::ListCount() const
{
    return combo_->count();
}

QString AnioElegido(const CmbClaveDescrip& lista)
{
    // Read from the shown text, not from the choice, so a typed year that is in the list is
    // accepted too.
    const QString anio = lista.Text().trimmed();
    if (db::esAnioDeCuatroCifras(anio))
        return anio;
    // The caller must treat the empty result as "no year": the message has already been shown.
    Generales::MensajeError(db::textoAnioNoValido());
    return {};
}

void llenaListaDeAnios(CmbClaveDescrip& lista)
{
    // Uses the refill, so a query that fails leaves the earlier years in place.
    controles::protege([&lista] { lista.RellenaCmbConUnDato(QStringLiteral("SELECT Anio FROM Anio")); },
                       QStringLiteral("No se pudo llenar la lista de años: conserva los que tenía."));
    // Set after the refill, which left no choice. The current year is shown as text without
    // choosing an item or raising Click, which is why AnioElegido reads the text.
    lista.setText(QString::number(reloj::hoy().year()));
}
