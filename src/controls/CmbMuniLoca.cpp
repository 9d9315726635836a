#include "controls/CmbMuniLoca.h"

#include "controls/CmbClaveDescrip.h"
#include "controls/ValidacionDeFoco.h"
#include "platform/db/Dialect.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CmbMuniLoca::CmbMuniLoca(QWidget* padre)
    : QWidget(padre), municipios_(new CmbClaveDescrip(this)), localidades_(new CmbClaveDescrip(this))
{
    etiquetaMunicipio_ = new QLabel(QStringLiteral("Mpio., Edo. o País:"), this);
    etiquetaMunicipio_->setObjectName(QStringLiteral("Label10"));
    etiquetaLocalidad_ = new QLabel(QStringLiteral("Localidad:"), this);
    etiquetaLocalidad_->setObjectName(QStringLiteral("Label11"));
    municipios_->setObjectName(QStringLiteral("CmbMunicipios"));
    localidades_->setObjectName(QStringLiteral("CmbLocalidades"));
    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->addWidget(etiquetaMunicipio_, 0, 0);
    rejilla->addWidget(municipios_, 0, 1);
    rejilla->addWidget(etiquetaLocalidad_, 1, 0);
    rejilla->addWidget(localidades_, 1, 1);
    setMinimumWidth(4590 / 15);

    connect(municipios_, &CmbClaveDescrip::Click, this, [this] { llenaLocalidades(false); });
    connect(municipios_->combo()->lineEdit(), &QLineEdit::textEdited, this, [this] { localidadesDe_.tecleado(); });
    connect(localidades_, &CmbClaveDescrip::Click, this, &CmbMuniLoca::actualizaSeleccion);
    new ValidacionDeFoco(
        municipios_, [this] { return !municipios_->Text().isEmpty() || (siQuedaVacio_ && siQuedaVacio_()); },
        [this] { llenaLocalidades(true); });
    new ValidacionDeFoco(
        localidades_, [] { return true; }, [this] { actualizaSeleccion(); });
}

void CmbMuniLoca::PonEtiquetas(const QString& municipio, const QString& localidad)
{
    etiquetaMunicipio_->setText(municipio);
    etiquetaLocalidad_->setText(localidad);
}

void CmbMuniLoca::LlenaCmbMunicipios()
{
    municipios_->LLenaCmbDescripClave(QStringLiteral("SELECT CveMunicipio, Nombre FROM Municipios ORDER BY Nombre") +
                                      db::dialect::enEspanol());
}

void CmbMuniLoca::llenaLocalidades(bool alSalir)
{
    const QString municipio = ClaveMunicipio();
    localidadesDe_.rellena(
        municipio, alSalir,
        [&] {
            localidades_->RellenaCmbDescripClave(QStringLiteral("SELECT CveLocalidad, Nombre FROM Localidades "
                                                                "WHERE CveMunicipio = ? ORDER BY Nombre") +
                                                     db::dialect::enEspanol(),
                                                 {municipio});
        },
        QStringLiteral("No se pudieron leer las localidades del municipio elegido: la lista conserva las que tenía. "
                       "Cuando la base de datos responda, elija de nuevo el municipio."));
}

void CmbMuniLoca::actualizaSeleccion()
{
    seleccion_ = !municipios_->Text().isEmpty() && !localidades_->Text().isEmpty();
}

QString CmbMuniLoca::ClaveMunicipio() const
{
    return municipios_->ClaveDerecha(3);
}

// A list left from another municipality (its refill failed) names no
// locality of the one shown: the pair would be another place.
QString CmbMuniLoca::ClaveLocalidad() const
{
    return localidadesDe_.esDe(ClaveMunicipio()) ? localidades_->ClaveDerecha(4) : QString();
}

QString CmbMuniLoca::LocalidadDelTexto() const
{
    return localidadesDe_.esDe(ClaveMunicipio()) ? localidades_->ClaveDelTexto() : QString();
}

bool CmbMuniLoca::LocalidadDeOtroMunicipio() const
{
    return localidadesDe_.muestraAjeno(ClaveMunicipio(), localidades_->ClaveDelTexto());
}

void CmbMuniLoca::LimpiaControles()
{
    municipios_->setListIndex(-1);
    localidades_->setListIndex(-1);
}
