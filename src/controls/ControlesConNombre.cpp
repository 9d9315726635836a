#include "controls/ControlesConNombre.h"

#include "controls/TextoFechas.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace controlesConNombre {

QRadioButton* opcion(const QString& texto, const char* nombre, QWidget* padre)
{
    auto* o = new QRadioButton(texto, padre);
    o->setObjectName(QString::fromLatin1(nombre));
    return o;
}

QLabel* etiqueta(const QString& texto, const char* nombre, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

QDateEdit* fecha(const char* nombre, QWidget* padre)
{
    auto* d = new QDateEdit(padre);
    d->setObjectName(QString::fromLatin1(nombre));
    d->setCalendarPopup(true);
    d->setDisplayFormat(textoFechas::kFormatoCorto);
    return d;
}

QPushButton* boton(const QString& texto, const char* nombre, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    return b;
}

}  // namespace controlesConNombre
