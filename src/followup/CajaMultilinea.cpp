/*
 * A plain-text box that holds its text to a maximum on every change and can select all of it on
 * entry. The constructor sets the focus behaviour, scroll bar and font, and connects textChanged
 * to recorta, which cuts anything past the limit.
 */
#include "followup/CajaMultilinea.h"

CajaMultilinea::CajaMultilinea(const char* nombre, int maximo, bool seleccionaAlEntrar, QWidget* padre)
    : QPlainTextEdit(padre), maximo_(maximo), seleccionaAlEntrar_(seleccionaAlEntrar)
{
    setObjectName(QString::fromLatin1(nombre));
    // Tab moves the focus on instead of inserting a tab character.
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont letra(QStringLiteral("MS Sans Serif"));
    letra.setPointSizeF(9.75);
    setFont(letra);
    connect(this, &QPlainTextEdit::textChanged, this, &CajaMultilinea::recorta);
}

void CajaMultilinea::setText(const QString& texto)
{
    setPlainText(texto);
}

void CajaMultilinea::focusInEvent(QFocusEvent* evento)
{
    QPlainTextEdit::focusInEvent(evento);
    // The selection is made after the base handling of the focus event.
    if (seleccionaAlEntrar_)
        selectAll();
}

// Typing or pasting past the limit keeps the first characters, as a box with
// a maximum length does.
void CajaMultilinea::recorta()
{
    if (maximo_ <= 0 || toPlainText().size() <= maximo_)
        return;
    // The blocker keeps setPlainText from emitting textChanged and running recorta again. With a
    // maximum of 150, pasting up to 160 characters keeps the first 150, and the cursor goes to the
    // end.
    const QSignalBlocker bloqueo(this);
    setPlainText(toPlainText().left(maximo_));
    moveCursor(QTextCursor::End);
}
