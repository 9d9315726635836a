/*
 * Builds the read-only panel of a matter's captured data and fills it from stored procedures. The
 * constructor creates every widget in its initializer list, then the builders place them into
 * frames and rows, and conecta wires the buttons, the font spinner and the key filters last.
 * RecuperaDatos checks the folio and runs ConsultaDatosCapturaInicial, which reads the matter's
 * row into labels and kept values, makes two follow-up queries for municipalities, localities and
 * attachments, and only then emits ExisteFolio. Most text getters read the labels back, so they
 * return whatever the last lookup or LimpiaControles left on screen.
 */
#include "controls/DatosCapturaInicial.h"

#include "controls/CmbClaveDescrip.h"
#include "controls/Folio.h"
#include "controls/Protege.h"
#include "controls/TextoFechas.h"
#include "nucleo/Generales.h"
#include "platform/db/Command.h"
#include "platform/db/Dates.h"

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

// Captions get no object name, so LimpiaControles, which clears only labels named "Lbl…", leaves
// them alone.
QLabel* titulo(const QString& texto, QWidget* padre)
{
    return new QLabel(texto, padre);
}

// One caption and its value: the caption goes at (fila, col) and the value in the next column, so
// each pair takes two grid columns.
struct Dato {
    const char* texto;
    QLabel* valor;
    int fila, col;
};

// Each caption left of its value, in a frame's grid.
void colocaDatos(QGridLayout* rejilla, QWidget* marco, std::initializer_list<Dato> datos)
{
    // For example {"Género:", LblGeneroSuscriptor, 0, 2} puts the caption at row 0, column 2 and
    // the label at row 0, column 3.
    for (const Dato& d : datos) {
        rejilla->addWidget(titulo(QString::fromUtf8(d.texto), marco), d.fila, d.col);
        rejilla->addWidget(d.valor, d.fila, d.col + 1);
    }
}

// The grid is built with the frame as its parent widget, so it becomes the frame's layout before
// the pairs are placed.
QGroupBox* marcoDeDatos(const QString& texto, QWidget* padre, std::initializer_list<Dato> datos)
{
    auto* marco = new QGroupBox(texto, padre);
    colocaDatos(new QGridLayout(marco), marco, datos);
    return marco;
}

}  // namespace

// Every value label must come from here with a name starting with "Lbl", because that name is how
// LimpiaControles finds the labels to clear; the minimum height keeps an empty label from
// collapsing.
QLabel* DatosCapturaInicial::valor(const char* nombre)
{
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumHeight(20);
    return l;
}

// Members are built in their declaration order; valor can run here because the QWidget base
// already exists to be the parent. The builders need all these widgets, and conecta comes after
// them.
DatosCapturaInicial::DatosCapturaInicial(QWidget* padre)
    : QWidget(padre), MskFolio(new ::Folio(this)), CmbAnio(new CmbClaveDescrip(this)), LblFolio(valor("LblFolio")),
      CmdRecuperaDatos(new QPushButton(QStringLiteral("..."), this)), LblTipoDocto(valor("LblTipoDocto")),
      LblReferencia(valor("LblReferencia")), LblCategoriaAsunto(valor("LblCategoriaAsunto")),
      LblTipoAsunto(valor("LblTipoAsunto")), LblOrigenDocto(valor("LblOrigenDocto")),
      LblFechaEmision(valor("LblFechaEmision")), LblFechaRecepcion(valor("LblFechaRecepcion")),
      LblNombreSuscriptor(valor("LblNombreSuscriptor")), LblCargoSuscriptor(valor("LblCargoSuscriptor")),
      LblDependenciaSuscriptor(valor("LblDependenciaSuscriptor")), LblGeneroSuscriptor(valor("LblGeneroSuscriptor")),
      LblMunicipioSuscriptor(valor("LblMunicipioSuscriptor")), LblLocalidadSuscriptor(valor("LblLocalidadSuscriptor")),
      LblNombreInteresado(valor("LblNombreInteresado")), LblCalleyNumeroInteresado(valor("LblCalleyNumeroInteresado")),
      LblColoniaInteresado(valor("LblColoniaInteresado")), LblMunicipioInteresado(valor("LblMunicipioInteresado")),
      LblLocalidadInteresado(valor("LblLocalidadInteresado")), LblEstadoRepInteresado(valor("LblEstadoRepInteresado")),
      LblCodigoPostalinteresado(valor("LblCodigoPostalinteresado")), TamanioLetra(new QSpinBox(this)),
      CmdArchivosAdjuntos(new QPushButton(QStringLiteral("&Ver Archivos Adjuntos"), this)),
      RTBAsunto(new QTextEdit(this)), LblCapturo(valor("LblCapturo")), LblUltCambioEnSegui(valor("LblUltCambioEnSegui"))
{
    // The frames are added to the vertical layout in the order they are built here, which is their
    // order on screen.
    QGroupBox* asunto = creaDatosAsunto();
    QGroupBox* suscriptor = marcoDeDatos(QStringLiteral("Datos del Suscriptor"), this,
                                         {{"Suscriptor:", LblNombreSuscriptor, 0, 0},
                                          {"Cargo:", LblCargoSuscriptor, 1, 0},
                                          {"Dependencia:", LblDependenciaSuscriptor, 2, 0},
                                          {"Género:", LblGeneroSuscriptor, 0, 2},
                                          {"Municipio:", LblMunicipioSuscriptor, 1, 2},
                                          {"Localidad:", LblLocalidadSuscriptor, 2, 2}});
    QGroupBox* interesado = marcoDeDatos(QStringLiteral("Datos del Interesado"), this,
                                         {{"Nombre:", LblNombreInteresado, 0, 0},
                                          {"Domicilio:", LblCalleyNumeroInteresado, 1, 0},
                                          {"Colonia:", LblColoniaInteresado, 2, 0},
                                          {"Municipio:", LblMunicipioInteresado, 0, 2},
                                          {"Localidad:", LblLocalidadInteresado, 1, 2},
                                          {"Estado:", LblEstadoRepInteresado, 2, 2},
                                          {"CP.:", LblCodigoPostalinteresado, 3, 2}});
    QHBoxLayout* filaAsunto = creaResumen();
    QHBoxLayout* filaPie = creaPie();

    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->addWidget(asunto);
    disposicion->addWidget(suscriptor);
    disposicion->addWidget(interesado);
    disposicion->addLayout(filaAsunto);
    // Stretch factor 1 gives the summary all spare vertical space; the other rows keep their
    // natural height.
    disposicion->addWidget(RTBAsunto, 1);
    disposicion->addLayout(filaPie);
    conecta();
}

// "Datos del Asunto": the folio row, then the document's data.
QGroupBox* DatosCapturaInicial::creaDatosAsunto()
{
    MskFolio->setObjectName(QStringLiteral("MskFolio"));
    CmbAnio->setObjectName(QStringLiteral("CmbAnio"));
    CmbAnio->setFixedWidth(70);
    LblFolio->setFixedWidth(40);
    CmdRecuperaDatos->setObjectName(QStringLiteral("CmdRecuperaDatos"));
    // Enter on this button is handled by eventFilter instead, so it is kept out of a dialog's
    // default-button handling.
    CmdRecuperaDatos->setAutoDefault(false);
    CmdRecuperaDatos->setFixedWidth(30);
    LblFechaEmision->setAlignment(Qt::AlignCenter);
    LblFechaRecepcion->setAlignment(Qt::AlignCenter);
    LblTipoAsunto->setFont(QFont(QStringLiteral("Arial Narrow"), 8));

    auto* asunto = new QGroupBox(QStringLiteral("Datos del Asunto"), this);
    auto* ra = new QGridLayout(asunto);
    // A visible hint only; the F2 key itself reaches the panel as the folio box's KeyDownF2,
    // forwarded in conecta.
    auto* f2 = new QLabel(QStringLiteral("<F2>"), asunto);
    f2->setStyleSheet(QStringLiteral("font-weight: bold; color: blue; background-color: rgb(255, 192, 192);"));
    auto* filaFolio = new QHBoxLayout;
    filaFolio->addWidget(f2);
    filaFolio->addWidget(MskFolio);
    filaFolio->addWidget(CmbAnio);
    filaFolio->addWidget(LblFolio);
    filaFolio->addWidget(CmdRecuperaDatos);
    filaFolio->addStretch();
    // The folio row takes row 0 across four columns, the width of two caption/value pairs, so the
    // document's data starts at row 1.
    ra->addLayout(filaFolio, 0, 0, 1, 4);
    // Fecha Recepción sits in the right pair of row 4; the left pair of that row stays empty.
    colocaDatos(ra, asunto,
                {{"Tipo Docto:", LblTipoDocto, 1, 0},
                 {"Referencia:", LblReferencia, 1, 2},
                 {"Categoría:", LblCategoriaAsunto, 2, 0},
                 {"Tipo Asunto:", LblTipoAsunto, 2, 2},
                 {"Origen. Docto.:", LblOrigenDocto, 3, 0},
                 {"Fecha emisión:", LblFechaEmision, 3, 2},
                 {"Fecha Recepción:", LblFechaRecepcion, 4, 2}});
    return asunto;
}

// The summary with its font size, and the attachments button.
QHBoxLayout* DatosCapturaInicial::creaResumen()
{
    TamanioLetra->setObjectName(QStringLiteral("TamanioLetra"));
    TamanioLetra->setToolTip(QStringLiteral("Aumenta o Disminuye el tamaño de letra del asunto."));
    // With step 2 the spinner offers 10, 12, 14 and 16 points, starting at 10.
    TamanioLetra->setRange(10, 16);
    TamanioLetra->setSingleStep(2);
    TamanioLetra->setValue(10);
    CmdArchivosAdjuntos->setObjectName(QStringLiteral("CmdArchivosAdjuntos"));
    CmdArchivosAdjuntos->setFont(QFont(QStringLiteral("Comic Sans MS"), 8));
    CmdArchivosAdjuntos->setStyleSheet(QStringLiteral("background-color: rgb(255, 224, 192);"));
    CmdArchivosAdjuntos->setAutoDefault(false);
    // The button starts disabled and hidden: a found matter enables it, and
    // muestraArchivosAdjuntos shows it only when the matter has attachments.
    CmdArchivosAdjuntos->setEnabled(false);
    CmdArchivosAdjuntos->setVisible(false);
    RTBAsunto->setObjectName(QStringLiteral("RTBAsunto"));
    RTBAsunto->setReadOnly(true);
    // Only the point size is changed on a copy of the current font, so the family and style are
    // kept; the spinner's handler does the same.
    QFont letra = RTBAsunto->font();
    letra.setPointSize(TamanioLetra->value());
    RTBAsunto->setFont(letra);
    auto* filaAsunto = new QHBoxLayout;
    filaAsunto->addWidget(titulo(QStringLiteral("Asunto:"), this));
    filaAsunto->addWidget(TamanioLetra);
    filaAsunto->addStretch();
    filaAsunto->addWidget(CmdArchivosAdjuntos);
    return filaAsunto;
}

// Who captured it and who changed it last.
QHBoxLayout* DatosCapturaInicial::creaPie()
{
    auto* capturo = titulo(QStringLiteral("Capturó:"), this);
    auto* ultimo = titulo(QStringLiteral("Último Cambio.:"), this);
    // Captions get a text colour while the value labels get a background, so the two stand apart.
    for (QLabel* l : {capturo, ultimo})
        l->setStyleSheet(QStringLiteral("color: rgb(192, 64, 0);"));
    for (QLabel* l : {LblCapturo, LblUltCambioEnSegui})
        l->setStyleSheet(QStringLiteral("background-color: rgb(255, 192, 128);"));
    auto* filaPie = new QHBoxLayout;
    filaPie->addWidget(capturo);
    // Both value labels have stretch 1, so they share the row's spare width equally.
    filaPie->addWidget(LblCapturo, 1);
    filaPie->addWidget(ultimo);
    filaPie->addWidget(LblUltCambioEnSegui, 1);
    return filaPie;
}

void DatosCapturaInicial::conecta()
{
    connect(CmdRecuperaDatos, &QPushButton::clicked, this, &DatosCapturaInicial::RecuperaDatos);
    // F2 in the folio box is passed on as the panel's own signal; the panel itself does nothing
    // else with it.
    connect(MskFolio, &::Folio::KeyDownF2, this, &DatosCapturaInicial::KeyDownF2EnFolio);
    connect(CmdArchivosAdjuntos, &QPushButton::clicked, this, &DatosCapturaInicial::VerArchivosAdjuntos);
    // Each new spinner value resizes the summary text at once, keeping its font family.
    connect(TamanioLetra, &QSpinBox::valueChanged, this, [this](int puntos) {
        QFont f = RTBAsunto->font();
        f.setPointSize(puntos);
        RTBAsunto->setFont(f);
    });
    // Key and focus events go to the focused inner editor, so the filters sit on the folio box's
    // editor and the year list's line edit, not on their wrappers.
    MskFolio->caja()->installEventFilter(this);
    CmbAnio->combo()->lineEdit()->installEventFilter(this);
    CmdRecuperaDatos->installEventFilter(this);
}

// Counts a widget and all its descendants, so the year list's inner line edit, a child of CmbAnio,
// also answers true.
bool DatosCapturaInicial::BuscaConEnter(const QWidget* w) const
{
    for (const QWidget* propio : {static_cast<const QWidget*>(MskFolio), static_cast<const QWidget*>(CmbAnio),
                                  static_cast<const QWidget*>(CmdRecuperaDatos)})
        if (w == propio || propio->isAncestorOf(w))
            return true;
    return false;
}

bool DatosCapturaInicial::eventFilter(QObject* objeto, QEvent* evento)
{
    // Focus entering the folio editor is reported but not consumed, so the editor still gets its
    // focus event.
    if (evento->type() == QEvent::FocusIn && objeto == MskFolio->caja())
        emit FocoEnFolio();
    // Return and keypad Enter on any filtered widget run the lookup and are consumed, so neither
    // the widget nor the host sees that key.
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // "..." is the panel's default button.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            RecuperaDatos();
            return true;
        }
    }
    // Every other event continues to the normal handling.
    return QWidget::eventFilter(objeto, evento);
}

void DatosCapturaInicial::RecuperaDatos()
{
    // An empty folio stops here with a message, before any query is made.
    if (MskFolio->vacio()) {
        Generales::MensajeError(QStringLiteral("Proporcione un folio válido"));
        return;
    }
    // The message names the folio as folioCompleto gives it and the year list's trimmed text, both
    // read before the lookup runs.
    controles::protege([this] { ConsultaDatosCapturaInicial(); },
                       QStringLiteral("No se pudo leer el asunto %1/%2.")
                           .arg(folioCompleto(MskFolio->folio()), CmbAnio->Text().trimmed()));
}

void DatosCapturaInicial::ConsultaDatosCapturaInicial()
{
    // ConsultaDatosCapturaInicial makes no empty-folio check of its own; only RecuperaDatos does,
    // so a direct caller must make sure the folio box holds one.
    const QString folio = folioCompleto(MskFolio->folio());
    const QString anio = AnioElegido(*CmbAnio);
    // An empty year returns silently, with no message and no query, unlike the empty folio in
    // RecuperaDatos.
    if (anio.isEmpty())
        return;

    db::Command cmd(Generales::conexion());
    cmd.setProcedure(QStringLiteral("TMQSDatosCapturaInicial"));
    cmd.appendVarChar(QStringLiteral("@Folio_1"), 5, folio);
    cmd.appendChar(QStringLiteral("@Anio_2"), 4, anio);
    // The user's area is cut to its first three characters to fit the fixed-length parameter; an
    // empty area is passed as empty text.
    cmd.appendChar(QStringLiteral("@CveArea"), 3, cveAreaUsuario_.left(3));
    const db::Recordset rs = cmd.execute();
    // With no row the panel keeps showing the previous matter, folio_, anio_ and version_ keep
    // their old values, and ExisteFolio is not emitted.
    if (rs.eof()) {
        Generales::MensajeInformativo(QStringLiteral("No existe el registro con el folio ") + folio +
                                      QStringLiteral(" del año ") + anio);
        return;
    }

    CmdArchivosAdjuntos->setEnabled(true);
    // LblFolio is set by nothing in this panel; a new lookup only clears it.
    LblFolio->clear();
    LblCategoriaAsunto->setText(rs.texto(QStringLiteral("DescripCatAsunto")));
    LblTipoAsunto->setText(rs.texto(QStringLiteral("DescripTipoAsunto")));
    LblOrigenDocto->setText(rs.texto(QStringLiteral("DescripOrigenDocto")));
    LblTipoDocto->setText(rs.texto(QStringLiteral("DescripTipoDocto")));
    LblReferencia->setText(rs.texto(QStringLiteral("ReferenciaAsunto")));
    // The dates are kept as values for ValorFechaEmision and ValorFechaRecepcion while the labels
    // show only their short text form.
    fechaEmision_ = rs.fecha(QStringLiteral("FechaEmision"));
    fechaRecepcion_ = rs.fecha(QStringLiteral("FechaRecepcion"));
    LblFechaEmision->setText(textoFechas::corta(fechaEmision_));
    LblFechaRecepcion->setText(textoFechas::corta(fechaRecepcion_));
    LblNombreSuscriptor->setText(rs.texto(QStringLiteral("NombreSuscriptor")));
    LblCargoSuscriptor->setText(rs.texto(QStringLiteral("CargoSuscriptor")));
    LblDependenciaSuscriptor->setText(rs.texto(QStringLiteral("DependenciaSuscriptor")));
    LblGeneroSuscriptor->setText(rs.texto(QStringLiteral("DescripGenero")));
    LblNombreInteresado->setText(rs.texto(QStringLiteral("NombreInteresado")));
    LblCalleyNumeroInteresado->setText(rs.texto(QStringLiteral("CalleYNumInteresado")));
    LblColoniaInteresado->setText(rs.texto(QStringLiteral("ColoniaInteresado")));
    LblCodigoPostalinteresado->setText(rs.texto(QStringLiteral("CPInteresado")));
    LblEstadoRepInteresado->setText(rs.texto(QStringLiteral("NombreEstadoRep")));
    RTBAsunto->setPlainText(rs.texto(QStringLiteral("ResumenAsunto")));
    LblCapturo->setText(rs.texto(QStringLiteral("UsuarioCaptura")));
    LblUltCambioEnSegui->setText(rs.texto(QStringLiteral("CveUsuario")));

    // These values have no label; they are kept for the header's getters.
    generoDocto_ = rs.texto(QStringLiteral("GeneroDocto"));
    generoSuscriptor_ = rs.texto(QStringLiteral("GeneroSuscriptor"));
    fechaEnvioALaQEM_ = rs.fecha(QStringLiteral("FechaEnvioALaQEM"));
    folio_ = rs.texto(QStringLiteral("Folio"));
    anio_ = rs.texto(QStringLiteral("Anio"));
    version_ = rs.campo(QStringLiteral("Version")).toLongLong();
    cveEstatusSegui_ = rs.texto(QStringLiteral("CveEstatusSegui"));
    mensajeSegui_ = rs.texto(QStringLiteral("MensajeSegui"));
    asuntoAceptado_ = rs.texto(QStringLiteral("AsuntoAceptado"));
    const QDateTime vencimiento = rs.fecha(QStringLiteral("FechaVencimiento"));
    // An invalid date and one that db::esFechaNula reports as the database's null date both count
    // as no due date.
    tieneFechaVencimiento_ = vencimiento.isValid() && !db::esFechaNula(vencimiento);

    // The follow-up queries use the folio and year from the row, not the typed text. If either
    // throws, ExisteFolio is not emitted, though the labels set above keep their new text.
    muestraMunicipiosYLocalidades(folio_, anio_);
    muestraArchivosAdjuntos(folio_, anio_);
    emit ExisteFolio();
}

void DatosCapturaInicial::muestraMunicipiosYLocalidades(const QString& folio, const QString& anio)
{
    // The procedure and column names are the person's name appended to a fixed prefix:
    // "Suscriptor" calls TMQSMuniLocaSuscriptor and reads NombreMuniSuscriptor and
    // NombreLocaSuscriptor, giving one query per person, two in all.
    const struct {
        const char* persona;
        QLabel* municipio;
        QLabel* localidad;
    } personas[] = {{"Suscriptor", LblMunicipioSuscriptor, LblLocalidadSuscriptor},
                    {"Interesado", LblMunicipioInteresado, LblLocalidadInteresado}};
    for (const auto& p : personas) {
        const QString persona = QString::fromLatin1(p.persona);
        db::Command cmd(Generales::conexion());
        cmd.setProcedure(QStringLiteral("TMQSMuniLoca") + persona);
        cmd.appendVarChar(QStringLiteral("@Folio_1"), 5, folio);
        cmd.appendChar(QStringLiteral("@Anio_2"), 4, anio);
        const db::Recordset rs = cmd.execute();
        // A matter without municipality or locality shows them empty.
        p.municipio->setText(rs.eof() ? QString() : rs.texto(QStringLiteral("NombreMuni") + persona));
        p.localidad->setText(rs.eof() ? QString() : rs.texto(QStringLiteral("NombreLoca") + persona));
    }
}

void DatosCapturaInicial::muestraArchivosAdjuntos(const QString& folio, const QString& anio)
{
    db::Command cmd(Generales::conexion());
    cmd.setProcedure(QStringLiteral("TMQSTotalArchivosAdjuntos"));
    // This procedure's parameters are named @Folio and @Anio, and the folio goes as a
    // five-character fixed-length value.
    cmd.appendChar(QStringLiteral("@Folio"), 5, folio);
    cmd.appendChar(QStringLiteral("@Anio"), 4, anio);
    const db::Recordset rs = cmd.execute();
    // No row counts as zero attachments; the button's enabled state was already set by the caller.
    const int total = rs.eof() ? 0 : rs.campo(QStringLiteral("TotalArchivos")).toInt();
    CmdArchivosAdjuntos->setVisible(total > 0);
}

void DatosCapturaInicial::EstableceAnio()
{
    llenaListaDeAnios(*CmbAnio);
}

void DatosCapturaInicial::AsignaFolioAControl(const QString& folio)
{
    // Nothing in this panel reacts to the new text; a lookup needs RecuperaDatos or
    // ConsultaDatosCapturaInicial.
    MskFolio->setFolio(folio);
}

void DatosCapturaInicial::AsignaAnioACombo(const QString& anio)
{
    CmbAnio->setText(anio);
}

void DatosCapturaInicial::BloqueaFolio()
{
    MskFolio->BloqueaFolio();
}

void DatosCapturaInicial::DesBloqueaFolio()
{
    MskFolio->DesBloqueaFolio();
}

void DatosCapturaInicial::BloqueaAnio()
{
    // The year lock disables the whole list, while the folio lock goes through the folio box's own
    // methods.
    CmbAnio->setEnabled(false);
}

void DatosCapturaInicial::DesBloqueaAnio()
{
    CmbAnio->setEnabled(true);
}

void DatosCapturaInicial::LimpiaControles()
{
    // The search reaches every descendant label; the value labels from valor are cleared, while
    // captions and the F2 hint, which have no such name, keep their text. The attachments button
    // keeps its state.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->objectName().startsWith(QStringLiteral("Lbl")))
            l->clear();
    RTBAsunto->clear();
}

// These getters read label text, so after LimpiaControles they return empty text while Folio and
// Anio still return the last found matter.
QString DatosCapturaInicial::ReferenciaAsunto() const
{
    return LblReferencia->text();
}
QString DatosCapturaInicial::NombreSuscriptor() const
{
    return LblNombreSuscriptor->text();
}
QString DatosCapturaInicial::CargoSuscriptor() const
{
    return LblCargoSuscriptor->text();
}
QString DatosCapturaInicial::DependenciaSuscriptor() const
{
    return LblDependenciaSuscriptor->text();
}
QString DatosCapturaInicial::NombreInteresado() const
{
    return LblNombreInteresado->text();
}
QString DatosCapturaInicial::MunicipioSuscriptor() const
{
    return LblMunicipioSuscriptor->text();
}
QString DatosCapturaInicial::LocalidadSuscriptor() const
{
    return LblLocalidadSuscriptor->text();
}
QString DatosCapturaInicial::MunicipioInteresado() const
{
    return LblMunicipioInteresado->text();
}
QString DatosCapturaInicial::LocalidadInteresado() const
{
    return LblLocalidadInteresado->text();
}
QString DatosCapturaInicial::TipoDocto() const
{
    return LblTipoDocto->text();
}
QString DatosCapturaInicial::CategoriaAsunto() const
{
    return LblCategoriaAsunto->text();
}
QString DatosCapturaInicial::TipoAsunto() const
{
    return LblTipoAsunto->text();
}
QString DatosCapturaInicial::OrigenDocto() const
{
    return LblOrigenDocto->text();
}
// The short text shown on screen; ValorFechaEmision gives the date itself.
QString DatosCapturaInicial::FechaEmision() const
{
    return LblFechaEmision->text();
}
QString DatosCapturaInicial::FechaRecepcion() const
{
    return LblFechaRecepcion->text();
}
QString DatosCapturaInicial::ResumenAsunto() const
{
    return RTBAsunto->toPlainText();
}
