/*
 * Walks the visible widgets of a shown window and compares each text with the room its widget
 * gives it, collecting one readable line per problem. problemas first checks the window's frame
 * against the screen constants. It then sends each widget, by its type, to one revisa helper,
 * which compares font and style metrics with the widget's current geometry; headers and date boxes
 * are checked besides that dispatch. cambiosDeTamanio instead alters the window: it fills each
 * message label with a long text, lets events run, compares the window's size and puts the old
 * text back. Both read the current layout, so the window must already be shown and laid out.
 */
#include "support/Geometria.h"

#include "controls/BarraDeMensaje.h"
#include "controls/BotonImagen.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>

namespace geometria {

namespace {

// An escaped "&&" is parked on a placeholder character while the single mnemonic markers are
// removed, then turned back into one literal '&'; e.g. "Guardar && &Salir" becomes "Guardar &
// Salir".
QString sinMnemonico(QString texto)
{
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return texto;
}

// A text of several lines needs only the width of its widest line; any of the three line-break
// forms splits it.
int anchoDeLineas(const QFontMetrics& fm, const QString& texto)
{
    int ancho = 0;
    for (const QString& linea : texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        ancho = std::max(ancho, fm.horizontalAdvance(linea));
    return ancho;
}

// Lines are split as in anchoDeLineas; an empty text still counts as one line, because split
// returns one empty piece.
int lineas(const QString& texto)
{
    return int(texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))).size());
}

// Qt's internal "qt_" names say nothing to a reader, so such a widget, like an unnamed one, is
// named by its class and the first 40 characters of its text.
QString nombre(const QWidget& w, const QString& texto)
{
    const QString n = w.objectName();
    if (!n.isEmpty() && !n.startsWith(QLatin1String("qt_")))
        return n;
    return QString::fromLatin1(w.metaObject()->className()) + QStringLiteral(" \"") + texto.left(40) + QLatin1Char('"');
}

// A widget of a window that is shown, and not one of Qt's own pieces (the
// scroll bars and corner widgets of a view, a tab bar's scroll buttons).
bool revisable(const QWidget& w, const QWidget& ventana)
{
    // Visibility is taken relative to the window, and a widget of zero width has nothing to
    // measure. The walk up to the window skips anything inside a "qt_" piece or inside a tab bar,
    // the tab bar included.
    if (!w.isVisibleTo(&ventana) || w.width() <= 0)
        return false;
    for (const QWidget* p = &w; p && p != &ventana; p = p->parentWidget())
        if (p->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QTabBar*>(p))
            return false;
    return true;
}

void revisaBoton(const QAbstractButton& b, const QString& ventana, QStringList& salida)
{
    // The text is measured as drawn, without its mnemonic marker; a button with no visible text is
    // not checked.
    const QString texto = sinMnemonico(b.text());
    if (texto.trimmed().isEmpty())
        return;
    const QFontMetrics fm(b.font());
    int necesario = anchoDeLineas(fm, texto);
    // The room needed beyond the text depends on the kind of button. BotonImagen adds 4 px. Check
    // and radio boxes add their indicator and its spacing. Any other button adds the style's
    // margin and, when it has an icon, the icon's width plus 4 px.
    if (qobject_cast<const BotonImagen*>(&b))
        necesario += 4;  // its picture is above its caption
    else if (qobject_cast<const QCheckBox*>(&b))
        necesario += b.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &b) +
                     b.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &b);
    else if (qobject_cast<const QRadioButton*>(&b))
        necesario += b.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &b) +
                     b.style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &b);
    else
        necesario += b.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &b) +
                     (b.icon().isNull() ? 0 : b.iconSize().width() + 4);
    // Unlike labels, buttons get no slack: one pixel short is reported.
    if (b.width() < necesario)
        salida << QStringLiteral("%1: el botón %2 mide %3 px de ancho y su texto necesita %4")
                      .arg(ventana, nombre(b, texto))
                      .arg(b.width())
                      .arg(necesario);
}

void revisaEtiqueta(const QLabel& l, const QString& ventana, QStringList& salida)
{
    const QString texto = l.text();
    // Labels that show a pixmap or only blanks are skipped.
    if (texto.trimmed().isEmpty() || !l.pixmap().isNull())
        return;
    // The usable area is the contents rectangle shrunk on every side by the label's own margin.
    const QRect area = l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
    const QFontMetrics fm(l.font());
    // A wrapping label can always fit its width, so only height counts: heightForWidth gives the
    // height needed at the current width, with 1 px of slack.
    if (l.wordWrap()) {
        const int alto = l.heightForWidth(l.width());
        if (alto > l.height() + 1)
            salida << QStringLiteral("%1: la etiqueta %2 mide %3 px de alto y su texto necesita %4")
                          .arg(ventana, nombre(l, texto))
                          .arg(l.height())
                          .arg(alto);
        return;
    }
    int ancho = 0;
    int alto = 0;
    // Rich text, whether guessed or declared, is laid out in a QTextDocument with the label's font
    // and no margin, so its tags add no width.
    if (Qt::mightBeRichText(texto) || l.textFormat() == Qt::RichText) {
        QTextDocument doc;
        doc.setDefaultFont(l.font());
        doc.setDocumentMargin(0);
        doc.setHtml(texto);
        ancho = int(doc.idealWidth());
        alto = int(doc.size().height());
    } else {
        // Only a label with a buddy draws its '&' as an underline, so only then is the marker
        // dropped before measuring.
        const QString visible = l.buddy() ? sinMnemonico(texto) : texto;
        ancho = anchoDeLineas(fm, visible);
        // e.g. two lines at a font height of 16 px need 32 px.
        alto = lineas(visible) * fm.height();
    }
    // Width has 1 px of slack and height 2 px. A label that is too narrow is reported for its
    // width only, even when it is also too low.
    if (area.width() + 1 < ancho)
        salida << QStringLiteral("%1: la etiqueta %2 mide %3 px de ancho y su texto necesita %4")
                      .arg(ventana, nombre(l, texto))
                      .arg(area.width())
                      .arg(ancho);
    else if (area.height() + 2 < alto)
        salida << QStringLiteral("%1: la etiqueta %2 mide %3 px de alto y su texto necesita %4")
                      .arg(ventana, nombre(l, texto))
                      .arg(area.height())
                      .arg(alto);
}

void revisaGrupo(const QGroupBox& g, const QString& ventana, QStringList& salida)
{
    const QString titulo = sinMnemonico(g.title());
    if (titulo.trimmed().isEmpty())
        return;
    // The title gets 8 px beyond its text for the frame around it; a checkable group adds its
    // indicator plus 4 px.
    int necesario = QFontMetrics(g.font()).horizontalAdvance(titulo) + 8;
    if (g.isCheckable())
        necesario += g.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &g) + 4;
    if (g.width() < necesario)
        salida << QStringLiteral("%1: el marco %2 mide %3 px de ancho y su título necesita %4")
                      .arg(ventana, nombre(g, titulo))
                      .arg(g.width())
                      .arg(necesario);
}

void revisaEncabezado(const QHeaderView& h, const QString& ventana, QStringList& salida)
{
    // Only horizontal headers, which carry the column titles, are checked; a header without a
    // model has no titles.
    if (h.orientation() != Qt::Horizontal || !h.model())
        return;
    const QFontMetrics fm(h.font());
    // The style's header margin counts on both sides of the title.
    const int margen = 2 * h.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &h);
    for (int i = 0; i < h.count(); ++i) {
        if (h.isSectionHidden(i))
            continue;
        const QString texto = h.model()->headerData(i, Qt::Horizontal).toString();
        if (texto.isEmpty())
            continue;
        const int necesario = anchoDeLineas(fm, texto) + margen;
        // The message names the view that holds the header through the header's parent widget.
        if (h.sectionSize(i) < necesario)
            salida << QStringLiteral("%1: la columna \"%2\" de %3 mide %4 px y su título necesita %5")
                          .arg(ventana, texto, nombre(*h.parentWidget(), QString()))
                          .arg(h.sectionSize(i))
                          .arg(necesario);
    }
}

void revisaLista(const QComboBox& c, const QString& ventana, QStringList& salida)
{
    // Only the current entry is measured; the other entries may be wider.
    const QString texto = c.currentText();
    if (texto.isEmpty())
        return;
    // The room for the text is the edit field the style computes for this combo box and its
    // editability, so the arrow and the frame are left out.
    QStyleOptionComboBox opcion;
    opcion.initFrom(&c);
    opcion.editable = c.isEditable();
    const QRect campo = c.style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, &c);
    const int necesario = QFontMetrics(c.font()).horizontalAdvance(texto);
    if (campo.width() < necesario)
        salida << QStringLiteral("%1: la lista %2 muestra \"%3\" en %4 px y su texto necesita %5")
                      .arg(ventana, nombre(c, texto), texto)
                      .arg(campo.width())
                      .arg(necesario);
}

// A grid's or list's texts of keys and short names (up to kLargoCorto
// characters) read whole in their column; a longer text may be cut.
constexpr int kLargoCorto = 20;

void revisaVista(const QAbstractItemView& v, const QString& ventana, QStringList& salida)
{
    const QAbstractItemModel* m = v.model();
    if (!m)
        return;
    const auto* tabla = qobject_cast<const QTableView*>(&v);
    const auto* arbol = qobject_cast<const QTreeView*>(&v);
    const QFontMetrics fm(v.font());
    // The focus frame's horizontal margin plus one counts on each side; e.g. a margin of 2 gives 6
    // px.
    const int margen = 2 * (v.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &v) + 1);
    for (int c = 0; c < m->columnCount(); ++c) {
        // Only table and tree views can hide columns; other views check every column.
        if ((tabla && tabla->isColumnHidden(c)) || (arbol && arbol->isColumnHidden(c)))
            continue;
        // A view that is neither a table nor a tree, such as a list, measures every text against
        // its whole viewport.
        const int ancho = tabla ? tabla->columnWidth(c) : arbol ? arbol->columnWidth(c) : v.viewport()->width();
        for (int f = 0; f < m->rowCount(); ++f) {
            // Indexes are taken without a parent, so in a tree only the top-level rows are read.
            const QString texto = m->index(f, c).data().toString();
            // e.g. a 20-character key is checked and a 21-character name is not; empty and
            // multi-line cells are skipped too.
            if (texto.isEmpty() || texto.size() > kLargoCorto || texto.contains(QLatin1Char('\n')))
                continue;
            const int necesario = fm.horizontalAdvance(texto) + margen;
            if (ancho < necesario) {
                salida << QStringLiteral("%1: en %2 la columna %3 mide %4 px y \"%5\" necesita %6")
                              .arg(ventana, nombre(v, QString()))
                              .arg(c)
                              .arg(ancho)
                              .arg(texto)
                              .arg(necesario);
                // Only the first cut text of each column is reported before the next column is
                // read.
                break;
            }
        }
    }
}

}  // namespace

QStringList problemas(const QWidget& ventana)
{
    QStringList salida;
    const QString nombreVentana =
        ventana.objectName().isEmpty() ? QString::fromLatin1(ventana.metaObject()->className()) : ventana.objectName();
    // The frame includes the window's border; the title bar is added to its height, e.g. a frame
    // 780 px high needs 810 and fails 800. A width of exactly 1280 fits.
    const QSize tam = ventana.frameGeometry().size();
    if (tam.width() > kAnchoPantalla || tam.height() + kBarraDeTitulo > kAltoPantalla)
        salida << QStringLiteral("%1: mide %2x%3 px y con su barra de título no cabe en %4x%5")
                      .arg(nombreVentana)
                      .arg(tam.width())
                      .arg(tam.height())
                      .arg(kAnchoPantalla)
                      .arg(kAltoPantalla);
    // findChildren reaches nested widgets at every depth.
    for (const QWidget* w : ventana.findChildren<QWidget*>()) {
        if (!revisable(*w, ventana))
            continue;
        // The order of the chain settles each widget's single check. BarraDeMensaje is caught
        // before the label case and is left unmeasured.
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            revisaBoton(*b, nombreVentana, salida);
        else if (qobject_cast<const BarraDeMensaje*>(w))
            continue;  // cuts a long message on purpose
        else if (const auto* l = qobject_cast<const QLabel*>(w))
            revisaEtiqueta(*l, nombreVentana, salida);
        else if (const auto* g = qobject_cast<const QGroupBox*>(w))
            revisaGrupo(*g, nombreVentana, salida);
        else if (const auto* c = qobject_cast<const QComboBox*>(w))
            revisaLista(*c, nombreVentana, salida);
        else if (const auto* v = qobject_cast<const QAbstractItemView*>(w); v && !qobject_cast<const QHeaderView*>(w))
            revisaVista(*v, nombreVentana, salida);
        if (const auto* h = qobject_cast<const QHeaderView*>(w))
            revisaEncabezado(*h, nombreVentana, salida);
        // Every visible date box whose format lacks "yyyy" is reported, whatever its size, e.g. a
        // format of "dd/MM/yy".
        if (const auto* d = qobject_cast<const QDateTimeEdit*>(w);
            d && !d->displayFormat().contains(QLatin1String("yyyy")))
            salida << QStringLiteral("%1: la fecha %2 se muestra como \"%3\", sin el año de cuatro cifras")
                          .arg(nombreVentana, nombre(*d, QString()), d->text());
    }
    return salida;
}

QStringList cambiosDeTamanio(QWidget& ventana)
{
    QStringList salida;
    // The phrase repeated 12 times gives a single line of 372 characters, broken only by spaces.
    const QString largo = QStringLiteral("Mensaje largo para el usuario, ").repeated(12);
    for (QLabel* l : ventana.findChildren<QLabel*>()) {
        // Only visible labels whose objectName starts with "LblMensaje" are tried.
        if (!l->objectName().startsWith(QLatin1String("LblMensaje")) || !l->isVisibleTo(&ventana))
            continue;
        const QSize antes = ventana.size();
        const QString anterior = l->text();
        l->setText(largo);
        // Processing events lets the layout react to the new text before the sizes are compared.
        QApplication::processEvents();
        if (ventana.size() != antes)
            salida << QStringLiteral("%1: un texto largo en %2 cambia la ventana de %3x%4 a %5x%6 px")
                          .arg(ventana.objectName(), l->objectName())
                          .arg(antes.width())
                          .arg(antes.height())
                          .arg(ventana.width())
                          .arg(ventana.height());
        // The old text is restored and events run again, so each label is tried on the window as
        // it was and the window keeps its own texts.
        l->setText(anterior);
        QApplication::processEvents();
    }
    return salida;
}

}  // namespace geometria
