#pragma once
#include <QDateTime>
#include <QWidget>

class CmbClaveDescrip;
class Folio;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QTextEdit;

// The read-only panel of a matter's captured data: looks the matter up by
// folio and year and shows the document, signer, interested party and summary.
class DatosCapturaInicial : public QWidget {
    Q_OBJECT
public:
    explicit DatosCapturaInicial(QWidget* padre = nullptr);

    // The folio and year of the matter shown; empty until a lookup finds one.
    QString Folio() const { return folio_; }
    QString Anio() const { return anio_; }
    // The version of the matter's row as the lookup read it: every store made
    // from this lookup names it, and keeps here the version it leaves.
    qint64 Version() const { return version_; }
    void fijaVersion(qint64 version) { version_ = version; }
    QString CveEstatusSegui() const { return cveEstatusSegui_; }
    QString MensajeSegui() const { return mensajeSegui_; }
    QString AsuntoAceptado() const { return asuntoAceptado_; }
    QString GeneroDocto() const { return generoDocto_; }
    QString GeneroSuscriptor() const { return generoSuscriptor_; }
    QDateTime FechaEnvioALaQEM() const { return fechaEnvioALaQEM_; }
    bool TieneFechaVencimiento() const { return tieneFechaVencimiento_; }

    QString CveAreaUsuario() const { return cveAreaUsuario_; }
    void setCveAreaUsuario(const QString& area) { cveAreaUsuario_ = area; }
    qint16 RegsARecuperar() const { return regsARecuperar_; }
    void setRegsARecuperar(qint16 n) { regsARecuperar_ = n; }

    QString ReferenciaAsunto() const;
    QString NombreSuscriptor() const;
    QString CargoSuscriptor() const;
    QString DependenciaSuscriptor() const;
    QString NombreInteresado() const;
    QString MunicipioSuscriptor() const;
    QString LocalidadSuscriptor() const;
    QString MunicipioInteresado() const;
    QString LocalidadInteresado() const;
    QString TipoDocto() const;
    QString CategoriaAsunto() const;
    QString TipoAsunto() const;
    QString OrigenDocto() const;
    QString FechaEmision() const;
    QString FechaRecepcion() const;
    // The same dates as values, for what is written from them (documents).
    QDateTime ValorFechaEmision() const { return fechaEmision_; }
    QDateTime ValorFechaRecepcion() const { return fechaRecepcion_; }
    QString ResumenAsunto() const;

    // "..." pressed (also Enter in the folio box or the year list).
    void RecuperaDatos();
    // Looks up the folio box's and the year list's texts as they stand.
    // Throws db::Error when the database fails.
    void ConsultaDatosCapturaInicial();
    // Refills the year list and shows the current year.
    void EstableceAnio();
    void AsignaFolioAControl(const QString& folio);
    void AsignaAnioACombo(const QString& anio);
    void BloqueaFolio();
    void DesBloqueaFolio();
    void BloqueaAnio();
    void DesBloqueaAnio();
    // Empties what the lookup shows; the kept values stay.
    void LimpiaControles();

    ::Folio* cajaFolio() const { return MskFolio; }
    // The folio box, the year list and "..." run the lookup on Enter
    // themselves: a host's Enter handling leaves these widgets alone.
    bool BuscaConEnter(const QWidget* w) const;
    CmbClaveDescrip* listaAnio() const { return CmbAnio; }

signals:
    void ExisteFolio();
    void KeyDownF2EnFolio();
    void FocoEnFolio();
    void VerArchivosAdjuntos();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QLabel* valor(const char* nombre);
    // One builder per frame, in the order the panel is made.
    QGroupBox* creaDatosAsunto();
    QHBoxLayout* creaResumen();
    QHBoxLayout* creaPie();
    void conecta();
    void muestraMunicipiosYLocalidades(const QString& folio, const QString& anio);
    void muestraArchivosAdjuntos(const QString& folio, const QString& anio);

    ::Folio* MskFolio;
    CmbClaveDescrip* CmbAnio;
    QLabel* LblFolio;
    QPushButton* CmdRecuperaDatos;
    QLabel* LblTipoDocto;
    QLabel* LblReferencia;
    QLabel* LblCategoriaAsunto;
    QLabel* LblTipoAsunto;
    QLabel* LblOrigenDocto;
    QLabel* LblFechaEmision;
    QLabel* LblFechaRecepcion;
    QLabel* LblNombreSuscriptor;
    QLabel* LblCargoSuscriptor;
    QLabel* LblDependenciaSuscriptor;
    QLabel* LblGeneroSuscriptor;
    QLabel* LblMunicipioSuscriptor;
    QLabel* LblLocalidadSuscriptor;
    QLabel* LblNombreInteresado;
    QLabel* LblCalleyNumeroInteresado;
    QLabel* LblColoniaInteresado;
    QLabel* LblMunicipioInteresado;
    QLabel* LblLocalidadInteresado;
    QLabel* LblEstadoRepInteresado;
    QLabel* LblCodigoPostalinteresado;
    QSpinBox* TamanioLetra;
    QPushButton* CmdArchivosAdjuntos;
    QTextEdit* RTBAsunto;
    QLabel* LblCapturo;
    QLabel* LblUltCambioEnSegui;

    QString folio_;
    QString anio_;
    qint64 version_ = 0;
    QString cveEstatusSegui_;
    QString mensajeSegui_;
    QString asuntoAceptado_;
    QString generoDocto_;
    QString generoSuscriptor_;
    QDateTime fechaEnvioALaQEM_;
    bool tieneFechaVencimiento_ = false;
    QDateTime fechaEmision_;
    QDateTime fechaRecepcion_;
    QString cveAreaUsuario_;
    qint16 regsARecuperar_ = 0;
};
