/*
 * Builds and runs the matter fields that the capture and correction screens share. The constructor
 * creates every widget under the host screen, names each one from NombresDeCampos, and wires the
 * signer autocomplete, the summary length cap and the font-size spinner. Llena then fills the
 * lists from the database and resets the signer and dates. Captura and Muestra move data between
 * the widgets and a CapturaEnPantalla, and Limpia resets the widgets. uso_ decides which signers
 * are listed and how a signer that is looked up fills the other fields.
 */
#include "registration/CamposDelAsunto.h"

#include "controls/CmbCatTipoAsunto.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/CmbMuniLoca.h"
#include "controls/ControlesConNombre.h"
#include "controls/DatosInteresado.h"
#include "controls/MensajeTemporal.h"
#include "nucleo/Generales.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/desktop/Reloj.h"
#include "registration/RevisaOrtografia.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextEdit>

using namespace Generales;

namespace {

QString nombre(const char* n)
{
    return QString::fromUtf8(n);
}

// An editable combo whose typed text is never added as an item, capped at largo characters.
QComboBox* comboLibre(const char* n, int largo, QWidget* padre)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(nombre(n));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(largo);
    return c;
}

template <typename T>
T* nombrado(T* w, const char* n)
{
    w->setObjectName(nombre(n));
    return w;
}

}  // namespace

// In both uses "H" stays "H". In capture any other value, such as "" or "X", becomes "M". In
// correction "M" stays "M", and "" or "X" becomes "S".
QString GeneroDelSuscriptor(UsoDeCampos uso, const QString& genero)
{
    if (genero == QLatin1String("H"))
        return genero;
    if (uso == UsoDeCampos::Captura || genero == QLatin1String("M"))
        return QStringLiteral("M");
    return QStringLiteral("S");
}

CamposDelAsunto::CamposDelAsunto(QWidget* pantalla, UsoDeCampos uso, const NombresDeCampos& n,
                                 const QString& leyendaOrtografia)
    : QObject(pantalla), uso_(uso)
{
    TxtReferencia = nombrado(new QLineEdit(pantalla), n.referencia);
    TxtReferencia->setMaxLength(kLargoReferencia);
    CmbTipoDocto = nombrado(new CmbClaveDescrip(pantalla), n.tipoDocto);
    CmbOrigenDocto = nombrado(new CmbClaveDescrip(pantalla), n.origenDocto);
    DtpFechaEmision = controlesConNombre::fecha(n.fechaEmision, pantalla);
    DtpFechaRecepcion = controlesConNombre::fecha(n.fechaRecepcion, pantalla);
    CmbCatTipoAsuntos = nombrado(new CmbCatTipoAsunto(pantalla), n.catTipoAsunto);
    // The inner category and type combos get their own names, so the host screen can find them
    // separately.
    CmbCatTipoAsuntos->categorias()->setObjectName(nombre(n.categoria));
    CmbCatTipoAsuntos->tipos()->setObjectName(nombre(n.tipoAsunto));
    CmbSuscriptor = comboLibre(n.suscriptor, kLargoSuscriptor, pantalla);
    CmbCargoSuscriptor = comboLibre(n.cargo, kLargoCargo, pantalla);
    CmbDependenciaSuscriptor = comboLibre(n.dependencia, kLargoDependencia, pantalla);
    CmbGenero = nombrado(new CmbClaveDescrip(pantalla), n.genero);
    CmbMuniLocaSuscriptor = nombrado(new CmbMuniLoca(pantalla), n.muniLocaSuscriptor);
    CmbMuniLocaSuscriptor->municipios()->setObjectName(nombre(n.municipioSuscriptor));
    CmbMuniLocaSuscriptor->localidades()->setObjectName(nombre(n.localidadSuscriptor));
    DatosInteresado = nombrado(new ::DatosInteresado(pantalla), "DatosInteresado");
    CmbMuniLocaInteresado = nombrado(new CmbMuniLoca(pantalla), n.muniLocaInteresado);
    CmbMuniLocaInteresado->municipios()->setObjectName(nombre(n.municipioInteresado));
    CmbMuniLocaInteresado->localidades()->setObjectName(nombre(n.localidadInteresado));

    RtbAsunto = nombrado(new QTextEdit(pantalla), "RtbAsunto");
    RtbAsunto->setAcceptRichText(false);
    RtbAsunto->setTabChangesFocus(true);
    TamanioLetra = nombrado(new QSpinBox(pantalla), "TamanioLetra");
    TamanioLetra->setToolTip(QStringLiteral("Aumenta o Disminuye el tamaño de letra del asunto."));
    TamanioLetra->setRange(8, 28);
    // Starts at the editor's current point size, raised to at least 8 so it lies within the
    // spinner's 8–28 range. A font set in pixels reports a point size of -1.
    TamanioLetra->setValue(qMax(8, RtbAsunto->font().pointSize()));
    LblOrtografia = nombrado(new QLabel(leyendaOrtografia, pantalla), "LblOrtografia");
    // Hidden until the summary gets focus (see eventFilter).
    LblOrtografia->hide();
    MensajeTemporal = nombrado(new ::MensajeTemporal(pantalla), "MensajeTemporal");

    // Both filters route the summary's focus and key events, and the signer box's keys, into
    // eventFilter below.
    RtbAsunto->installEventFilter(this);
    CmbSuscriptor->lineEdit()->installEventFilter(this);
    // Each edit of the signer's text runs AutoCompletaCombo. Code that sets this text itself
    // blocks the signal first, so no completion runs then.
    connect(CmbSuscriptor, &QComboBox::editTextChanged, this, [this] { AutoCompletaCombo(CmbSuscriptor); });
    // Runs on every change, including pastes, so the summary never stays past kLargoResumen.
    connect(RtbAsunto, &QTextEdit::textChanged, this, &CamposDelAsunto::AjustaResumen);
    connect(TamanioLetra, &QSpinBox::valueChanged, this, [this](int tamano) {
        QFont f = RtbAsunto->font();
        f.setPointSize(tamano);
        RtbAsunto->setFont(f);
    });
}

void CamposDelAsunto::Llena()
{
    CmbCatTipoAsuntos->LlenaCmbCatTipoAsuntos(
        QStringLiteral("SELECT CveCatAsunto, Descripcion FROM CategoriaAsuntos ORDER BY CveCatAsunto"));
    CmbTipoDocto->LLenaCmbClaveDescrip(
        QStringLiteral("SELECT CveTipoDocto, Descripcion FROM TipoDocto ORDER BY CveTipoDocto"));
    CmbOrigenDocto->LLenaCmbClaveDescrip(
        QStringLiteral("SELECT CveOrigenDocto, Descripcion FROM OrigenDocto ORDER BY CveOrigenDocto"));
    CmbGenero->LLenaCmbClaveDescrip(QStringLiteral("SELECT CveGenero, Descripcion FROM Genero ORDER BY CveGenero"));
    // The lists start with no item chosen, so Captura reads empty keys until the user picks one.
    CmbGenero->QuitaSeleccion();
    CmbTipoDocto->QuitaSeleccion();
    CmbOrigenDocto->QuitaSeleccion();
    CmbMuniLocaSuscriptor->LlenaCmbMunicipios();
    CmbMuniLocaInteresado->LlenaCmbMunicipios();
    DatosInteresado->PreparaControl();
    {
        // Blocked while the names are added, so the autocomplete does not react to the combo
        // filling up.
        const QSignalBlocker bloqueo(CmbSuscriptor);
        db::Recordset rs =
            uso_ == UsoDeCampos::Captura
                ? conexion().consulta(QStringLiteral("SELECT Nombre FROM SuscriptorFrecuente ORDER BY Nombre") +
                                      db::dialect::enEspanol())
                : conexion().consulta(
                      QStringLiteral("SELECT Nombre FROM SuscriptorFrecuente WHERE EsFrecuente = ? ORDER BY Nombre") +
                          db::dialect::enEspanol(),
                      {QStringLiteral("SI")});
        for (; !rs.eof(); rs.moveNext())
            CmbSuscriptor->addItem(rs.texto(QStringLiteral("Nombre")));
    }
    // Adding the first item to an empty combo selects it, so the signer fields are cleared again
    // afterwards.
    LimpiaSuscriptor();
    DtpFechaEmision->setDate(reloj::hoy());
    // Both dates start at today's date.
    DtpFechaRecepcion->setDate(reloj::hoy());
}

CapturaEnPantalla CamposDelAsunto::Captura() const
{
    CapturaEnPantalla c;
    c.CveCatAsunto = CmbCatTipoAsuntos->categorias()->ClaveDelTexto();
    // The type key is read only when a category key was found; otherwise it stays empty.
    c.CveTipoAsunto = c.CveCatAsunto.isEmpty() ? QString() : CmbCatTipoAsuntos->TipoDelTexto();
    c.CveTipoDocto = CmbTipoDocto->ClaveDelTexto();
    c.CveOrigenDocto = CmbOrigenDocto->ClaveDelTexto();
    c.ReferenciaAsunto = TxtReferencia->text();
    c.FechaEmision = DtpFechaEmision->date();
    c.FechaRecepcion = DtpFechaRecepcion->date();
    c.NombreSuscriptor = CmbSuscriptor->currentText();
    c.CargoSuscriptor = CmbCargoSuscriptor->currentText();
    c.DependenciaSuscriptor = CmbDependenciaSuscriptor->currentText();
    c.GeneroSuscriptor = CmbGenero->ClaveDelTexto();
    c.CveMuniSuscriptor = CmbMuniLocaSuscriptor->municipios()->ClaveDelTexto();
    // As with the type, the locality is read only under a chosen municipality.
    c.CveLocaSuscriptor = c.CveMuniSuscriptor.isEmpty() ? QString() : CmbMuniLocaSuscriptor->LocalidadDelTexto();
    c.NombreInteresado = DatosInteresado->Nombre();
    c.CalleYNumInteresado = DatosInteresado->CalleyNumero();
    c.ColoniaInteresado = DatosInteresado->Colonia();
    c.CveEstadoRepublica = DatosInteresado->estado()->ClaveDelTexto();
    c.CPInteresado = DatosInteresado->CodigoPostal().trimmed();
    c.CveMuniInteresado = CmbMuniLocaInteresado->municipios()->ClaveDelTexto();
    c.CveLocaInteresado = c.CveMuniInteresado.isEmpty() ? QString() : CmbMuniLocaInteresado->LocalidadDelTexto();
    c.ResumenAsunto = RtbAsunto->toPlainText();
    return c;
}

ElegidosDeOtraLista CamposDelAsunto::ElegidosAjenos() const
{
    return {CmbMuniLocaSuscriptor->LocalidadDeOtroMunicipio(), CmbMuniLocaInteresado->LocalidadDeOtroMunicipio(),
            CmbCatTipoAsuntos->TipoDeOtraCategoria()};
}

void CamposDelAsunto::Muestra(const CapturaEnPantalla& c)
{
    CmbTipoDocto->EstableceElemento(c.CveTipoDocto, 2);
    TxtReferencia->setText(c.ReferenciaAsunto);
    CmbCatTipoAsuntos->categorias()->EstableceElemento(c.CveCatAsunto, 2);
    CmbCatTipoAsuntos->tipos()->EstableceElemento(c.CveTipoAsunto, 2);
    CmbOrigenDocto->EstableceElemento(c.CveOrigenDocto, 2);
    DtpFechaEmision->setDate(c.FechaEmision);
    DtpFechaRecepcion->setDate(c.FechaRecepcion);
    {
        // Blocked so that showing a stored name does not start the autocomplete.
        const QSignalBlocker bloqueo(CmbSuscriptor);
        CmbSuscriptor->setEditText(c.NombreSuscriptor);
    }
    CmbCargoSuscriptor->setEditText(c.CargoSuscriptor);
    CmbDependenciaSuscriptor->setEditText(c.DependenciaSuscriptor);
    // The gender is shown from the stored key as given; it is not passed through
    // GeneroDelSuscriptor here.
    CmbGenero->EstableceElemento(c.GeneroSuscriptor, 1);
    CmbMuniLocaSuscriptor->municipios()->EstableceElementoDerecha(c.CveMuniSuscriptor, 3);
    CmbMuniLocaSuscriptor->localidades()->EstableceElementoDerecha(c.CveLocaSuscriptor, 4);
    DatosInteresado->MuestraDatos(c.NombreInteresado, c.CalleYNumInteresado, c.ColoniaInteresado, c.CveEstadoRepublica,
                                  c.CPInteresado);
    CmbMuniLocaInteresado->municipios()->EstableceElementoDerecha(c.CveMuniInteresado, 3);
    CmbMuniLocaInteresado->localidades()->EstableceElementoDerecha(c.CveLocaInteresado, 4);
    RtbAsunto->setPlainText(c.ResumenAsunto);
}

void CamposDelAsunto::BuscaSuscriptor()
{
    const QString nombreSuscriptor = CmbSuscriptor->currentText();
    // With no name there is nothing to look up, and the other fields stay as they are.
    if (nombreSuscriptor.isEmpty())
        return;
    db::Recordset rs;
    try {
        rs = conexion().consulta(
            QStringLiteral("SELECT Cargo, Dependencia, Genero FROM SuscriptorFrecuente WHERE Nombre = ?"),
            {nombreSuscriptor});
    } catch (const db::Error& e) {
        // The signer's position and office stay as typed.
        MensajeErrorBD(e, QStringLiteral("No se pudieron leer el cargo y la dependencia del suscriptor frecuente."));
        return;
    }
    // When the name is not found, capture leaves the position and office as typed, and correction
    // empties them. The gender is left alone in both.
    if (rs.eof()) {
        if (uso_ == UsoDeCampos::Correccion) {
            CmbCargoSuscriptor->setEditText(QString());
            CmbDependenciaSuscriptor->setEditText(QString());
        }
        return;
    }
    // Stored values are cut to the same lengths the combos' edit boxes allow.
    CmbCargoSuscriptor->setEditText(rs.texto(QStringLiteral("Cargo")).left(kLargoCargo));
    CmbDependenciaSuscriptor->setEditText(rs.texto(QStringLiteral("Dependencia")).left(kLargoDependencia));
    // The stored gender is mapped by use before it is selected, as in GeneroDelSuscriptor.
    CmbGenero->EstableceElemento(GeneroDelSuscriptor(uso_, rs.texto(QStringLiteral("Genero"))), 1);
}

void CamposDelAsunto::LimpiaSuscriptor()
{
    {
        const QSignalBlocker bloqueo(CmbSuscriptor);
        // The index is set to -1 and then the text is emptied, both with signals blocked. The text
        // has to be emptied too, because an editable combo can keep text after its index is
        // cleared.
        CmbSuscriptor->setCurrentIndex(-1);
        CmbSuscriptor->setEditText(QString());
    }
    CmbCargoSuscriptor->setEditText(QString());
    CmbDependenciaSuscriptor->setEditText(QString());
    CmbGenero->QuitaSeleccion();
}

void CamposDelAsunto::Limpia()
{
    // Returns every field to its state right after Llena. The dates go back to today rather than
    // being emptied.
    CmbCatTipoAsuntos->LimpiaControles();
    CmbOrigenDocto->QuitaSeleccion();
    CmbTipoDocto->QuitaSeleccion();
    TxtReferencia->clear();
    DtpFechaEmision->setDate(reloj::hoy());
    DtpFechaRecepcion->setDate(reloj::hoy());
    LimpiaSuscriptor();
    CmbMuniLocaSuscriptor->LimpiaControles();
    CmbMuniLocaInteresado->LimpiaControles();
    DatosInteresado->LimpiaControles();
    RtbAsunto->clear();
}

void CamposDelAsunto::AjustaResumen()
{
    const QString texto = RtbAsunto->toPlainText();
    // Text at or under the cap is left untouched. A paste that goes past it keeps only the first
    // kLargoResumen characters.
    if (texto.size() <= kLargoResumen)
        return;
    // Without the blocker, setPlainText would emit textChanged again and re-enter this method.
    const QSignalBlocker bloqueo(RtbAsunto);
    RtbAsunto->setPlainText(texto.left(kLargoResumen));
    // setPlainText puts the cursor at the start, so it is moved back to the end where typing went
    // on.
    RtbAsunto->moveCursor(QTextCursor::End);
}

bool CamposDelAsunto::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == RtbAsunto) {
        if (evento->type() == QEvent::FocusIn) {
            LblOrtografia->show();
        } else if (evento->type() == QEvent::FocusOut) {
            LblOrtografia->hide();
        } else if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F7) {
            RevisaOrtografia(RtbAsunto, kLargoResumen, MensajeTemporal);
            return true;
        }
    } else if (objeto == CmbSuscriptor->lineEdit() && evento->type() == QEvent::KeyPress) {
        // Only key presses in the signer's edit box are examined here; its other events pass
        // straight through.
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // What was just deleted must not be completed again.
        if ((tecla == Qt::Key_Backspace || tecla == Qt::Key_Delete) && !CmbSuscriptor->currentText().isEmpty())
            sesion().OmitirAutocompletar = true;
    }
    // Every other event, including the summary's focus events, still goes through the normal
    // handling.
    return QObject::eventFilter(objeto, evento);
}

// Each call builds a new frame. Adding the shared combos to its layout moves them into this frame.
QGroupBox* CamposDelAsunto::MarcoSuscriptor(QWidget* pantalla) const
{
    auto* fraSusc = new QGroupBox(QStringLiteral("Datos del Suscriptor"), pantalla);
    fraSusc->setObjectName(QStringLiteral("FraDatosSuscriptor"));
    auto* gSusc = new QGridLayout(fraSusc);
    gSusc->addWidget(new QLabel(QStringLiteral("Suscriptor:"), fraSusc), 0, 0);
    gSusc->addWidget(CmbSuscriptor, 0, 1, 1, 3);
    gSusc->addWidget(new QLabel(QStringLiteral("Cargo:"), fraSusc), 1, 0);
    gSusc->addWidget(CmbCargoSuscriptor, 1, 1, 1, 3);
    gSusc->addWidget(new QLabel(QStringLiteral("Dependencia:"), fraSusc), 2, 0);
    gSusc->addWidget(CmbDependenciaSuscriptor, 2, 1, 1, 3);
    gSusc->addWidget(new QLabel(QStringLiteral("Género:"), fraSusc), 3, 0);
    gSusc->addWidget(CmbGenero, 3, 1);
    // The municipality and locality control takes the whole fifth row, across all four columns.
    gSusc->addWidget(CmbMuniLocaSuscriptor, 4, 0, 1, 4);
    return fraSusc;
}
