#pragma once
#include <QString>

class QWidget;

// The field of a window whose text the database refuses (a control
// character, half of a character: db::caracterNoGuardable), found so that the
// clerk is told which one it is.
namespace campoNoGuardable {

// The first such field of the window, in its focus order; null when none.
QWidget* busca(QWidget* ventana);
// The text a field holds (a text box, a long text, an editable list).
QString textoDe(const QWidget* campo);
// The name the clerk knows a field by: its label's text without "&" and the
// closing ":". The label is its buddy, or the label nearest to its left on its
// line or just above it; without one, the title of the frame that holds it.
// Empty when it has none.
QString nombre(const QWidget* campo);
// Why the text was refused, naming the field of the window in use that holds
// it; `sinCampo` when no field of a window in use holds it.
QString explica(const QString& sinCampo);

}  // namespace campoNoGuardable
