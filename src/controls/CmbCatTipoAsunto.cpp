#include "controls/CmbCatTipoAsunto.h"

#include "controls/CmbClaveDescrip.h"
#include "controls/ValidacionDeFoco.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CmbCatTipoAsunto::CmbCatTipoAsunto(QWidget* padre)
    : QWidget(padre), categorias_(new CmbClaveDescrip(this)), tipos_(new CmbClaveDescrip(this))
{
    auto* etiquetaCategoria = new QLabel(QStringLiteral("Categoría:"), this);
    etiquetaCategoria->setObjectName(QStringLiteral("Label2"));
    etiquetaTipo_ = new QLabel(QStringLiteral("Tipo de asunto:"), this);
    etiquetaTipo_->setObjectName(QStringLiteral("Label3"));
    categorias_->setObjectName(QStringLiteral("CmbCategoriaAsuntos"));
    tipos_->setObjectName(QStringLiteral("CmbTipoAsuntos"));
    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->addWidget(etiquetaCategoria, 0, 0);
    rejilla->addWidget(categorias_, 0, 1);
    rejilla->addWidget(etiquetaTipo_, 1, 0);
    rejilla->addWidget(tipos_, 1, 1);
    setMinimumWidth(5100 / 15);

    connect(categorias_, &CmbClaveDescrip::Click, this, [this] { llenaTipos(false); });
    connect(categorias_->combo()->lineEdit(), &QLineEdit::textEdited, this, [this] { tiposDe_.tecleado(); });
    connect(tipos_, &CmbClaveDescrip::Click, this, &CmbCatTipoAsunto::actualizaSeleccion);
    new ValidacionDeFoco(
        categorias_, [this] { return !categorias_->Text().isEmpty(); }, [this] { llenaTipos(true); });
    new ValidacionDeFoco(
        tipos_, [] { return true; }, [this] { actualizaSeleccion(); });
}

void CmbCatTipoAsunto::llenaTipos(bool alSalir)
{
    const QString categoria = ClaveCatAsunto();
    tiposDe_.rellena(
        categoria, alSalir,
        [&] {
            tipos_->RellenaCmbClaveDescrip(QStringLiteral("SELECT CveTipoAsunto, Descripcion FROM TipoAsuntos "
                                                          "WHERE CveCatAsunto = ? ORDER BY CveTipoAsunto"),
                                           {categoria});
        },
        QStringLiteral("No se pudieron leer los tipos de asunto de la categoría elegida: la lista conserva los que "
                       "tenía. Cuando la base de datos responda, elija de nuevo la categoría."));
}

void CmbCatTipoAsunto::actualizaSeleccion()
{
    seleccion_ = !tipos_->Text().isEmpty() && !categorias_->Text().isEmpty();
}

void CmbCatTipoAsunto::LlenaCmbCatTipoAsuntos(const QString& sentencia, const QVariantList& valores)
{
    categorias_->LLenaCmbClaveDescrip(sentencia, valores);
}

void CmbCatTipoAsunto::PonEtiquetaTipo(const QString& texto)
{
    etiquetaTipo_->setText(texto);
}

QString CmbCatTipoAsunto::ClaveCatAsunto() const
{
    return categorias_->Clave(2);
}

// A list left from another category (its refill failed) names no type of
// the one shown: the pair would be another type.
QString CmbCatTipoAsunto::ClaveTipoAsunto() const
{
    return tiposDe_.esDe(ClaveCatAsunto()) ? tipos_->Clave(2) : QString();
}

QString CmbCatTipoAsunto::TipoDelTexto() const
{
    return tiposDe_.esDe(ClaveCatAsunto()) ? tipos_->ClaveDelTexto() : QString();
}

bool CmbCatTipoAsunto::TipoDeOtraCategoria() const
{
    return tiposDe_.muestraAjeno(ClaveCatAsunto(), tipos_->ClaveDelTexto());
}

void CmbCatTipoAsunto::LimpiaControles()
{
    tipos_->setListIndex(-1);
    categorias_->setListIndex(-1);
}
