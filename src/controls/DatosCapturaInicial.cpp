#include "controls/DatosCapturaInicial.h"

#include "controls/CmbClaveDescrip.h"
#include "controls/Folio.h"
#include "controls/Protege.h"
#include "controls/TextoFechas.h"
#include "nucleo/Generales.h"
#include "platform/db/Command.h"
#include "platform/db/Dates.h"
#include "platform/desktop/Reloj.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

namespace {

QLabel* titulo(const QString& texto, QWidget* padre)
{
    return new QLabel(texto, padre);
}

struct Dato {
    const char* texto;
    QLabel* valor;
    int fila, col;
};

// Each caption left of its value, in a frame's grid.
void colocaDatos(QGridLayout* rejilla, QWidget* marco, std::initializer_list<Dato> datos)
{
    for (const Dato& d : datos) {
        rejilla->addWidget(titulo(QString::fromUtf8(d.texto), marco), d.fila, d.col);
        rejilla->addWidget(d.valor, d.fila, d.col + 1);
    }
}

QGroupBox* marcoDeDatos(const QString& texto, QWidget* padre, std::initializer_list<Dato> datos)
{
    auto* marco = new QGroupBox(texto, padre);
    colocaDatos(new QGridLayout(marco), marco, datos);
    return marco;
}

}  // namespace

QLabel* DatosCapturaInicial::valor(const char* nombre)
{
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumHeight(20);
    return l;
}

DatosCapturaInicial::DatosCapturaInicial(QWidget* padre)
    : QWidget(padre),
      mskFolio_(new ::Folio(this)),
      cmbAnio_(new CmbClaveDescrip(this)),
      lblFolio_(valor("LblFolio")),
      cmdRecuperaDatos_(new QPushButton(QStringLiteral("..."), this)),
      lblTipoDocto_(valor("LblTipoDocto")),
      lblReferencia_(valor("LblReferencia")),
      lblCategoriaAsunto_(valor("LblCategoriaAsunto")),
      lblTipoAsunto_(valor("LblTipoAsunto")),
      lblOrigenDocto_(valor("LblOrigenDocto")),
      lblFechaEmision_(valor("LblFechaEmision")),
      lblFechaRecepcion_(valor("LblFechaRecepcion")),
      lblNombreSuscriptor_(valor("LblNombreSuscriptor")),
      lblCargoSuscriptor_(valor("LblCargoSuscriptor")),
      lblDependenciaSuscriptor_(valor("LblDependenciaSuscriptor")),
      lblGeneroSuscriptor_(valor("LblGeneroSuscriptor")),
      lblMunicipioSuscriptor_(valor("LblMunicipioSuscriptor")),
      lblLocalidadSuscriptor_(valor("LblLocalidadSuscriptor")),
      lblNombreInteresado_(valor("LblNombreInteresado")),
      lblCalleyNumeroInteresado_(valor("LblCalleyNumeroInteresado")),
      lblColoniaInteresado_(valor("LblColoniaInteresado")),
      lblMunicipioInteresado_(valor("LblMunicipioInteresado")),
      lblLocalidadInteresado_(valor("LblLocalidadInteresado")),
      lblEstadoRepInteresado_(valor("LblEstadoRepInteresado")),
      lblCodigoPostalInteresado_(valor("LblCodigoPostalinteresado")),
      tamanioLetra_(new QSpinBox(this)),
      cmdArchivosAdjuntos_(new QPushButton(QStringLiteral("&Ver Archivos Adjuntos"), this)),
      rtbAsunto_(new QTextEdit(this)),
      lblCapturo_(valor("LblCapturo")),
      lblUltCambioEnSegui_(valor("LblUltCambioEnSegui"))
{
    QGroupBox* asunto = creaDatosAsunto();
    QGroupBox* suscriptor = marcoDeDatos(QStringLiteral("Datos del Suscriptor"), this,
                                         {{"Suscriptor:", lblNombreSuscriptor_, 0, 0},
                                          {"Cargo:", lblCargoSuscriptor_, 1, 0},
                                          {"Dependencia:", lblDependenciaSuscriptor_, 2, 0},
                                          {"Género:", lblGeneroSuscriptor_, 0, 2},
                                          {"Municipio:", lblMunicipioSuscriptor_, 1, 2},
                                          {"Localidad:", lblLocalidadSuscriptor_, 2, 2}});
    QGroupBox* interesado = marcoDeDatos(QStringLiteral("Datos del Interesado"), this,
                                         {{"Nombre:", lblNombreInteresado_, 0, 0},
                                          {"Domicilio:", lblCalleyNumeroInteresado_, 1, 0},
                                          {"Colonia:", lblColoniaInteresado_, 2, 0},
                                          {"Municipio:", lblMunicipioInteresado_, 0, 2},
                                          {"Localidad:", lblLocalidadInteresado_, 1, 2},
                                          {"Estado:", lblEstadoRepInteresado_, 2, 2},
                                          {"CP.:", lblCodigoPostalInteresado_, 3, 2}});
    QHBoxLayout* filaAsunto = creaResumen();
    QHBoxLayout* filaPie = creaPie();

    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->addWidget(asunto);
    disposicion->addWidget(suscriptor);
    disposicion->addWidget(interesado);
    disposicion->addLayout(filaAsunto);
    disposicion->addWidget(rtbAsunto_, 1);
    disposicion->addLayout(filaPie);
    conecta();
}

// "Datos del Asunto": the folio row, then the document's data.
QGroupBox* DatosCapturaInicial::creaDatosAsunto()
{
    mskFolio_->setObjectName(QStringLiteral("MskFolio"));
    cmbAnio_->setObjectName(QStringLiteral("CmbAnio"));
    cmbAnio_->setFixedWidth(70);
    lblFolio_->setFixedWidth(40);
    cmdRecuperaDatos_->setObjectName(QStringLiteral("CmdRecuperaDatos"));
    cmdRecuperaDatos_->setAutoDefault(false);
    cmdRecuperaDatos_->setFixedWidth(30);
    lblFechaEmision_->setAlignment(Qt::AlignCenter);
    lblFechaRecepcion_->setAlignment(Qt::AlignCenter);
    lblTipoAsunto_->setFont(QFont(QStringLiteral("Arial Narrow"), 8));

    auto* asunto = new QGroupBox(QStringLiteral("Datos del Asunto"), this);
    auto* ra = new QGridLayout(asunto);
    auto* f2 = new QLabel(QStringLiteral("<F2>"), asunto);
    f2->setStyleSheet(QStringLiteral("font-weight: bold; color: blue; background-color: rgb(255, 192, 192);"));
    auto* filaFolio = new QHBoxLayout;
    filaFolio->addWidget(f2);
    filaFolio->addWidget(mskFolio_);
    filaFolio->addWidget(cmbAnio_);
    filaFolio->addWidget(lblFolio_);
    filaFolio->addWidget(cmdRecuperaDatos_);
    filaFolio->addStretch();
    ra->addLayout(filaFolio, 0, 0, 1, 4);
    colocaDatos(ra, asunto,
                {{"Tipo Docto:", lblTipoDocto_, 1, 0},
                 {"Referencia:", lblReferencia_, 1, 2},
                 {"Categoría:", lblCategoriaAsunto_, 2, 0},
                 {"Tipo Asunto:", lblTipoAsunto_, 2, 2},
                 {"Origen. Docto.:", lblOrigenDocto_, 3, 0},
                 {"Fecha emisión:", lblFechaEmision_, 3, 2},
                 {"Fecha Recepción:", lblFechaRecepcion_, 4, 2}});
    return asunto;
}

// The summary with its font size, and the attachments button.
QHBoxLayout* DatosCapturaInicial::creaResumen()
{
    tamanioLetra_->setObjectName(QStringLiteral("TamanioLetra"));
    tamanioLetra_->setToolTip(QStringLiteral("Aumenta o Disminuye el tamaño de letra del asunto."));
    tamanioLetra_->setRange(10, 16);
    tamanioLetra_->setSingleStep(2);
    tamanioLetra_->setValue(10);
    cmdArchivosAdjuntos_->setObjectName(QStringLiteral("CmdArchivosAdjuntos"));
    cmdArchivosAdjuntos_->setFont(QFont(QStringLiteral("Comic Sans MS"), 8));
    cmdArchivosAdjuntos_->setStyleSheet(QStringLiteral("background-color: rgb(255, 224, 192);"));
    cmdArchivosAdjuntos_->setAutoDefault(false);
    cmdArchivosAdjuntos_->setEnabled(false);
    cmdArchivosAdjuntos_->setVisible(false);
    rtbAsunto_->setObjectName(QStringLiteral("RTBAsunto"));
    rtbAsunto_->setReadOnly(true);
    QFont letra = rtbAsunto_->font();
    letra.setPointSize(tamanioLetra_->value());
    rtbAsunto_->setFont(letra);
    auto* filaAsunto = new QHBoxLayout;
    filaAsunto->addWidget(titulo(QStringLiteral("Asunto:"), this));
    filaAsunto->addWidget(tamanioLetra_);
    filaAsunto->addStretch();
    filaAsunto->addWidget(cmdArchivosAdjuntos_);
    return filaAsunto;
}

// Who captured it and who changed it last.
QHBoxLayout* DatosCapturaInicial::creaPie()
{
    auto* capturo = titulo(QStringLiteral("Capturó:"), this);
    auto* ultimo = titulo(QStringLiteral("Último Cambio.:"), this);
    for (QLabel* l : {capturo, ultimo})
        l->setStyleSheet(QStringLiteral("color: rgb(192, 64, 0);"));
    for (QLabel* l : {lblCapturo_, lblUltCambioEnSegui_})
        l->setStyleSheet(QStringLiteral("background-color: rgb(255, 192, 128);"));
    auto* filaPie = new QHBoxLayout;
    filaPie->addWidget(capturo);
    filaPie->addWidget(lblCapturo_, 1);
    filaPie->addWidget(ultimo);
    filaPie->addWidget(lblUltCambioEnSegui_, 1);
    return filaPie;
}

void DatosCapturaInicial::conecta()
{
    connect(cmdRecuperaDatos_, &QPushButton::clicked, this, &DatosCapturaInicial::RecuperaDatos);
    connect(mskFolio_, &::Folio::KeyDownF2, this, &DatosCapturaInicial::KeyDownF2EnFolio);
    connect(cmdArchivosAdjuntos_, &QPushButton::clicked, this, &DatosCapturaInicial::VerArchivosAdjuntos);
    connect(tamanioLetra_, &QSpinBox::valueChanged, this, [this](int puntos) {
        QFont f = rtbAsunto_->font();
        f.setPointSize(puntos);
        rtbAsunto_->setFont(f);
    });
    mskFolio_->caja()->installEventFilter(this);
    cmbAnio_->combo()->lineEdit()->installEventFilter(this);
    cmdRecuperaDatos_->installEventFilter(this);
}

bool DatosCapturaInicial::BuscaConEnter(const QWidget* w) const
{
    for (const QWidget* propio : {static_cast<const QWidget*>(mskFolio_), static_cast<const QWidget*>(cmbAnio_),
                                  static_cast<const QWidget*>(cmdRecuperaDatos_)})
        if (w == propio || propio->isAncestorOf(w))
            return true;
    return false;
}

bool DatosCapturaInicial::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn && objeto == mskFolio_->caja())
        emit FocoEnFolio();
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // "..." is the panel's default button.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            RecuperaDatos();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void DatosCapturaInicial::RecuperaDatos()
{
    if (mskFolio_->vacio()) {
        Generales::MensajeError(QStringLiteral("Proporcione un folio válido"));
        return;
    }
    controles::protege([this] { ConsultaDatosCapturaInicial(); });
}

void DatosCapturaInicial::ConsultaDatosCapturaInicial()
{
    const QString folio = folioCompleto(mskFolio_->folio());
    const QString anio = cmbAnio_->Clave(4).trimmed();

    db::Command cmd(Generales::conexion());
    cmd.setProcedure(QStringLiteral("TMQSDatosCapturaInicial"));
    cmd.appendVarChar(QStringLiteral("@Folio_1"), 5, folio);
    cmd.appendChar(QStringLiteral("@Anio_2"), 4, anio);
    cmd.appendChar(QStringLiteral("@CveArea"), 3, cveAreaUsuario_.left(3));
    const db::Recordset rs = cmd.execute();
    if (rs.eof()) {
        Generales::MensajeInformativo(QStringLiteral("No existe el registro con el folio ") + folio +
                                      QStringLiteral(" del año ") + anio);
        return;
    }

    cmdArchivosAdjuntos_->setEnabled(true);
    lblFolio_->clear();
    lblCategoriaAsunto_->setText(rs.texto(QStringLiteral("DescripCatAsunto")));
    lblTipoAsunto_->setText(rs.texto(QStringLiteral("DescripTipoAsunto")));
    lblOrigenDocto_->setText(rs.texto(QStringLiteral("DescripOrigenDocto")));
    lblTipoDocto_->setText(rs.texto(QStringLiteral("DescripTipoDocto")));
    lblReferencia_->setText(rs.texto(QStringLiteral("ReferenciaAsunto")));
    fechaEmision_ = rs.fecha(QStringLiteral("FechaEmision"));
    fechaRecepcion_ = rs.fecha(QStringLiteral("FechaRecepcion"));
    lblFechaEmision_->setText(textoFechas::corta(fechaEmision_));
    lblFechaRecepcion_->setText(textoFechas::corta(fechaRecepcion_));
    lblNombreSuscriptor_->setText(rs.texto(QStringLiteral("NombreSuscriptor")));
    lblCargoSuscriptor_->setText(rs.texto(QStringLiteral("CargoSuscriptor")));
    lblDependenciaSuscriptor_->setText(rs.texto(QStringLiteral("DependenciaSuscriptor")));
    lblGeneroSuscriptor_->setText(rs.texto(QStringLiteral("DescripGenero")));
    lblNombreInteresado_->setText(rs.texto(QStringLiteral("NombreInteresado")));
    lblCalleyNumeroInteresado_->setText(rs.texto(QStringLiteral("CalleYNumInteresado")));
    lblColoniaInteresado_->setText(rs.texto(QStringLiteral("ColoniaInteresado")));
    lblCodigoPostalInteresado_->setText(rs.texto(QStringLiteral("CPInteresado")));
    lblEstadoRepInteresado_->setText(rs.texto(QStringLiteral("NombreEstadoRep")));
    rtbAsunto_->setPlainText(rs.texto(QStringLiteral("ResumenAsunto")));
    lblCapturo_->setText(rs.texto(QStringLiteral("UsuarioCaptura")));
    lblUltCambioEnSegui_->setText(rs.texto(QStringLiteral("CveUsuario")));

    generoDocto_ = rs.texto(QStringLiteral("GeneroDocto"));
    generoSuscriptor_ = rs.texto(QStringLiteral("GeneroSuscriptor"));
    fechaEnvioALaQEM_ = rs.fecha(QStringLiteral("FechaEnvioALaQEM"));
    folio_ = rs.texto(QStringLiteral("Folio"));
    anio_ = rs.texto(QStringLiteral("Anio"));
    cveEstatusSegui_ = rs.texto(QStringLiteral("CveEstatusSegui"));
    mensajeSegui_ = rs.texto(QStringLiteral("MensajeSegui"));
    asuntoAceptado_ = rs.texto(QStringLiteral("AsuntoAceptado"));
    const QDateTime vencimiento = rs.fecha(QStringLiteral("FechaVencimiento"));
    tieneFechaVencimiento_ = vencimiento.isValid() && !db::esFechaNula(vencimiento);

    muestraMunicipiosYLocalidades(folio_, anio_);
    muestraArchivosAdjuntos(folio_, anio_);
    emit ExisteFolio();
}

void DatosCapturaInicial::muestraMunicipiosYLocalidades(const QString& folio, const QString& anio)
{
    const auto consulta = [&](const QString& procedimiento) {
        db::Command cmd(Generales::conexion());
        cmd.setProcedure(procedimiento);
        cmd.appendVarChar(QStringLiteral("@Folio_1"), 5, folio);
        cmd.appendChar(QStringLiteral("@Anio_2"), 4, anio);
        return cmd.execute();
    };
    // A matter without municipality or locality shows them empty.
    const db::Recordset suscriptor = consulta(QStringLiteral("TMQSMuniLocaSuscriptor"));
    lblMunicipioSuscriptor_->setText(suscriptor.eof() ? QString() : suscriptor.texto(QStringLiteral("NombreMuniSuscriptor")));
    lblLocalidadSuscriptor_->setText(suscriptor.eof() ? QString() : suscriptor.texto(QStringLiteral("NombreLocaSuscriptor")));
    const db::Recordset interesado = consulta(QStringLiteral("TMQSMuniLocaInteresado"));
    lblMunicipioInteresado_->setText(interesado.eof() ? QString() : interesado.texto(QStringLiteral("NombreMuniInteresado")));
    lblLocalidadInteresado_->setText(interesado.eof() ? QString() : interesado.texto(QStringLiteral("NombreLocaInteresado")));
}

void DatosCapturaInicial::muestraArchivosAdjuntos(const QString& folio, const QString& anio)
{
    db::Command cmd(Generales::conexion());
    cmd.setProcedure(QStringLiteral("TMQSTotalArchivosAdjuntos"));
    cmd.appendChar(QStringLiteral("@Folio"), 5, folio);
    cmd.appendChar(QStringLiteral("@Anio"), 4, anio);
    const db::Recordset rs = cmd.execute();
    const int total = rs.eof() ? 0 : rs.campo(QStringLiteral("TotalArchivos")).toInt();
    cmdArchivosAdjuntos_->setVisible(total > 0);
}

void DatosCapturaInicial::EstableceAnio()
{
    cmbAnio_->Clear();
    cmbAnio_->LlenaCmbConUnDato(QStringLiteral("SELECT Anio FROM Anio"));
    cmbAnio_->setText(QString::number(reloj::hoy().year()));
}

void DatosCapturaInicial::AsignaFolioAControl(const QString& folio)
{
    mskFolio_->setFolio(folio);
}

void DatosCapturaInicial::AsignaAnioACombo(const QString& anio)
{
    cmbAnio_->setText(anio);
}

void DatosCapturaInicial::BloqueaFolio()
{
    mskFolio_->BloqueaFolio();
}

void DatosCapturaInicial::DesBloqueaFolio()
{
    mskFolio_->DesBloqueaFolio();
}

void DatosCapturaInicial::BloqueaAnio()
{
    cmbAnio_->setEnabled(false);
}

void DatosCapturaInicial::DesBloqueaAnio()
{
    cmbAnio_->setEnabled(true);
}

void DatosCapturaInicial::LimpiaControles()
{
    for (QLabel* l : findChildren<QLabel*>())
        if (l->objectName().startsWith(QStringLiteral("Lbl")))
            l->clear();
    rtbAsunto_->clear();
}

QString DatosCapturaInicial::ReferenciaAsunto() const { return lblReferencia_->text(); }
QString DatosCapturaInicial::NombreSuscriptor() const { return lblNombreSuscriptor_->text(); }
QString DatosCapturaInicial::CargoSuscriptor() const { return lblCargoSuscriptor_->text(); }
QString DatosCapturaInicial::DependenciaSuscriptor() const { return lblDependenciaSuscriptor_->text(); }
QString DatosCapturaInicial::NombreInteresado() const { return lblNombreInteresado_->text(); }
QString DatosCapturaInicial::MunicipioSuscriptor() const { return lblMunicipioSuscriptor_->text(); }
QString DatosCapturaInicial::LocalidadSuscriptor() const { return lblLocalidadSuscriptor_->text(); }
QString DatosCapturaInicial::MunicipioInteresado() const { return lblMunicipioInteresado_->text(); }
QString DatosCapturaInicial::LocalidadInteresado() const { return lblLocalidadInteresado_->text(); }
QString DatosCapturaInicial::TipoDocto() const { return lblTipoDocto_->text(); }
QString DatosCapturaInicial::CategoriaAsunto() const { return lblCategoriaAsunto_->text(); }
QString DatosCapturaInicial::TipoAsunto() const { return lblTipoAsunto_->text(); }
QString DatosCapturaInicial::OrigenDocto() const { return lblOrigenDocto_->text(); }
QString DatosCapturaInicial::FechaEmision() const { return lblFechaEmision_->text(); }
QString DatosCapturaInicial::FechaRecepcion() const { return lblFechaRecepcion_->text(); }
QString DatosCapturaInicial::ResumenAsunto() const { return rtbAsunto_->toPlainText(); }
