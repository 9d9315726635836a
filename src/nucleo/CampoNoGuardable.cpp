/*
 * Finds the field whose text the database would refuse, and the name the clerk sees beside it.
 * explica gathers the windows in use, and busca walks each window's focus chain, reading each
 * field through textoDe. nombre then looks for the field's label: its buddy first, then the
 * nearest label by position in window coordinates, then the title of an enclosing group box.
 */
#include "nucleo/CampoNoGuardable.h"

#include "platform/db/Connection.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>
#include <limits>
#include <optional>

namespace campoNoGuardable {

namespace {

// How far a label may stand from its field, in pixels.
constexpr int kDistanciaMaxima = 40;

// A field's place in its window.
QRect enLaVentana(const QWidget* w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

QString limpia(QString texto)
{
    // A doubled ampersand is a literal one in Qt captions. It is parked as a control character
    // while single ones, the shortcut marks, are removed, so "Fecha && &hora:" becomes "Fecha &
    // hora".
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    texto = texto.simplified();
    while (texto.endsWith(QLatin1Char(':')))
        texto.chop(1);
    return texto.trimmed();
}

// The line box inside a list or a date box stands for its owner.
const QWidget* dueno(const QWidget* w)
{
    const QWidget* padre = w->parentWidget();
    // The line box of an editable list is its child; reporting the list lets its text and its
    // label be read as one field.
    if (qobject_cast<const QLineEdit*>(w) && qobject_cast<const QComboBox*>(padre))
        return padre;
    return w;
}

// How far the label stands from the field, when it can be its label: to its
// left on its first line, or just above it.
std::optional<int> distancia(const QRect& etiqueta, const QRect& campo)
{
    const int primeraLinea = campo.top() + std::min(campo.height(), kDistanciaMaxima);
    const bool enSuLinea = etiqueta.bottom() >= campo.top() && etiqueta.top() <= primeraLinea;
    // A label on the field's first line (its top 40 pixels) may overlap it by 2 pixels and stand
    // up to 160 pixels to its left. Its distance is the gap: a right edge at 100 and a field at
    // 120 give 20.
    if (enSuLinea && etiqueta.right() <= campo.left() + 2 && campo.left() - etiqueta.right() <= kDistanciaMaxima * 4)
        return campo.left() - etiqueta.right();
    const bool encima = etiqueta.bottom() <= campo.top() + 2 && campo.top() - etiqueta.bottom() <= kDistanciaMaxima;
    // A label above scores its gap plus 40, so it only beats a left label farther away. Five
    // pixels above gives 45, which wins over a left label 50 away but loses to one 30 away.
    if (encima && etiqueta.left() >= campo.left() - kDistanciaMaxima && etiqueta.left() < campo.center().x())
        return campo.top() - etiqueta.bottom() + kDistanciaMaxima;
    return std::nullopt;
}

}  // namespace

QString textoDe(const QWidget* campo)
{
    if (const auto* c = qobject_cast<const QComboBox*>(campo))
        return c->isEditable() ? c->currentText() : QString();
    if (const auto* l = qobject_cast<const QLineEdit*>(campo))
        return l->text();
    if (const auto* t = qobject_cast<const QTextEdit*>(campo))
        return t->toPlainText();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(campo))
        return t->toPlainText();
    return {};
}

QWidget* busca(QWidget* ventana)
{
    if (!ventana)
        return nullptr;
    QList<QWidget*> vistos;
    // The focus chain is circular; stopping on the window itself or on a widget already seen ends
    // the walk even if the chain loops without passing through the window.
    for (QWidget* w = ventana->nextInFocusChain(); w && w != ventana && !vistos.contains(w);
         w = w->nextInFocusChain()) {
        vistos << w;
        // The chain also runs through other windows' widgets, which are skipped.
        if (!ventana->isAncestorOf(w))
            continue;
        QWidget* campo = const_cast<QWidget*>(dueno(w));
        if (db::caracterNoGuardable(textoDe(campo)) >= 0)
            return campo;
    }
    return nullptr;
}

QString nombre(const QWidget* campo)
{
    campo = dueno(campo);
    const QWidget* ventana = campo->window();
    const QRect lugar = enLaVentana(campo);
    QString mejor;
    int menor = std::numeric_limits<int>::max();
    for (const QLabel* l : ventana->findChildren<QLabel*>()) {
        const QString texto = limpia(l->text());
        if (texto.isEmpty() || !l->isVisibleTo(ventana) || campo->isAncestorOf(l))
            continue;
        if (l->buddy() && (l->buddy() == campo || l->buddy()->isAncestorOf(campo)))
            return texto;
        const std::optional<int> d = distancia(enLaVentana(l), lugar);
        // Strictly smaller, so between labels at equal distance the first one found keeps the
        // place.
        if (d && *d < menor) {
            menor = *d;
            mejor = texto;
        }
    }
    if (!mejor.isEmpty())
        return mejor;
    for (const QWidget* w = campo->parentWidget(); w && w != ventana; w = w->parentWidget())
        if (const auto* marco = qobject_cast<const QGroupBox*>(w))
            return limpia(marco->title());
    return {};
}

QString explica(const QString& sinCampo)
{
    QList<QWidget*> ventanas{QApplication::activeModalWidget(), QApplication::activeWindow()};
    if (QWidget* foco = QApplication::focusWidget())
        ventanas << foco->window();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            ventanas << w;
    for (QWidget* ventana : std::as_const(ventanas)) {
        if (QWidget* campo = busca(ventana)) {
            const QString n = nombre(campo);
            // busca returns only a window's first refused field; when that field has no name, the
            // whole window is passed over for the next one.
            if (!n.isEmpty())
                return db::textoNoGuardable(db::caracterNoGuardable(textoDe(campo)), n);
        }
    }
    return sinCampo;
}

}  // namespace campoNoGuardable
