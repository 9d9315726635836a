#pragma once
#include "registration/ReglasRegistro.h"

#include <QObject>

class CmbCatTipoAsunto;
class CmbClaveDescrip;
class CmbMuniLoca;
class DatosInteresado;
class MensajeTemporal;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTextEdit;
class QWidget;

// The names a screen gives the captured-data fields it hosts.
struct NombresDeCampos {
    const char* referencia;
    const char* tipoDocto;
    const char* origenDocto;
    const char* fechaEmision;
    const char* fechaRecepcion;
    const char* catTipoAsunto;
    const char* categoria;
    const char* tipoAsunto;
    const char* suscriptor;
    const char* cargo;
    const char* dependencia;
    const char* genero;
    const char* muniLocaSuscriptor;
    const char* municipioSuscriptor;
    const char* localidadSuscriptor;
    const char* muniLocaInteresado;
    const char* municipioInteresado;
    const char* localidadInteresado;
};

// Which screen hosts the fields. The capture offers every signer and reads
// any gender but "H" as "M"; the correction offers the frequent signers
// only, reads a gender neither "H" nor "M" as "S", and a name it does not
// find empties the signer's position and organisation.
enum class UsoDeCampos { Captura, Correccion };

// The gender list's key for a frequent signer's stored gender.
QString GeneroDelSuscriptor(UsoDeCampos uso, const QString& genero);

// The captured data of a matter as the capture and the correction screens
// edit it: the fields with their lists and cascades, the frequent-signer
// lookup, the summary with its width, font size and spell check. The host
// screen lays the fields out and answers its own buttons.
class CamposDelAsunto : public QObject {
    Q_OBJECT
public:
    CamposDelAsunto(QWidget* pantalla, UsoDeCampos uso, const NombresDeCampos& nombres,
                    const QString& leyendaOrtografia);

    // Fills every list; the type and locality lists follow their category and municipality.
    void Llena();
    // What the fields hold, keys only from chosen list items.
    CapturaEnPantalla Captura() const;
    // Whose locality shown is left from another municipality, and whether the
    // type shown is left from another category (see ListaDependiente).
    ElegidosDeOtraLista ElegidosAjenos() const;
    // Shows a matter's captured data.
    void Muestra(const CapturaEnPantalla& c);
    // Fills cargo, dependency and gender of a frequent signer.
    void BuscaSuscriptor();
    // Empties every field; both dates become today.
    void Limpia();
    void LimpiaSuscriptor();
    // The signer's frame with its fields, as both screens lay it out.
    QGroupBox* MarcoSuscriptor(QWidget* pantalla) const;

    QLineEdit* TxtReferencia;
    CmbClaveDescrip* CmbTipoDocto;
    CmbClaveDescrip* CmbOrigenDocto;
    QDateEdit* DtpFechaEmision;
    QDateEdit* DtpFechaRecepcion;
    CmbCatTipoAsunto* CmbCatTipoAsuntos;
    QComboBox* CmbSuscriptor;
    QComboBox* CmbCargoSuscriptor;
    QComboBox* CmbDependenciaSuscriptor;
    CmbClaveDescrip* CmbGenero;
    CmbMuniLoca* CmbMuniLocaSuscriptor;
    ::DatosInteresado* DatosInteresado;
    CmbMuniLoca* CmbMuniLocaInteresado;
    QTextEdit* RtbAsunto;
    QSpinBox* TamanioLetra;
    QLabel* LblOrtografia;
    ::MensajeTemporal* MensajeTemporal;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void AjustaResumen();

    UsoDeCampos uso_;
};
