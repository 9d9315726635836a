#include "controls/ControlesConNombre.h"

#include "controls/TextoFechas.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// A click on the text of a date box selects the day, month or year under the
// pointer, so that the digits typed next replace it; left with only a cursor
// in a full section, they would be refused.
class SeccionAlClic final : public QObject {
public:
    explicit SeccionAlClic(QDateEdit* caja) : QObject(caja), caja_(caja) {}

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton &&
            !static_cast<QLineEdit*>(objeto)->hasSelectedText())
            // After the box has placed its cursor and taken the section from it.
            QTimer::singleShot(0, caja_, [caja = caja_] { caja->setSelectedSection(caja->currentSection()); });
        return false;
    }

private:
    QDateEdit* caja_;
};

}  // namespace

namespace controlesConNombre {

QRadioButton* opcion(const QString& texto, const char* nombre, QWidget* padre)
{
    auto* o = new QRadioButton(texto, padre);
    o->setObjectName(QString::fromUtf8(nombre));
    return o;
}

QLabel* etiqueta(const QString& texto, const char* nombre, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromUtf8(nombre));
    return l;
}

QDateEdit* fecha(const char* nombre, QWidget* padre)
{
    auto* d = new QDateEdit(padre);
    d->setObjectName(QString::fromUtf8(nombre));
    d->setCalendarPopup(true);
    d->setDisplayFormat(textoFechas::kFormatoCorto);
    d->findChild<QLineEdit*>()->installEventFilter(new SeccionAlClic(d));
    return d;
}

QPushButton* boton(const QString& texto, const char* nombre, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromUtf8(nombre));
    b->setAutoDefault(false);
    return b;
}

}  // namespace controlesConNombre
