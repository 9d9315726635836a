/*
 * Builds the dialog that copies a concluded matter's follow-up onto up to fifteen target matters.
 * "..." reads the reference through LeeReferencia and keeps it in referencia_ only if it is
 * concluded. Each target row is checked by RevisaDestino when its year box loses focus, and the
 * row records the folio, year and version it found clonable. Acepta refuses unless the held
 * reference still matches the folio and year the boxes show. It then gathers the non-empty rows
 * and hands them to ClonaSeguimiento through envios_, which reports the outcome and decides
 * whether the screen goes on.
 */
#include "corrections/FrmClonarSeguimiento.h"

#include "controls/BotonesComunes.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/Folio.h"
#include "controls/PrimeraPosicionLibre.h"
#include "controls/Protege.h"
#include "controls/ValidacionDeFoco.h"
#include "llamadas/GuardadoIncierto.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "nucleo/Pantallas.h"
#include "platform/db/Error.h"
#include "platform/desktop/Reloj.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Generales;

namespace {

// RevisaFila writes these two texts into a row's area box, and Acepta recognises them only by
// their first eight characters ("EL FOLIO", "NO ES PO"). Changing their wording means changing
// Acepta as well.
const QString kNoExiste = QStringLiteral("EL FOLIO NO EXISTE, VERIFIQUE. :(");
const QString kNoClonable = QStringLiteral("NO ES POSIBLE LA CLONACION A ESTE FOLIO, VERIFIQUE. :(");

QLineEdit* caja(const QString& nombre, QWidget* padre)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    return c;
}

// A read-only box capped at 60 pixels high, used for the reference's summary and response, which
// are shown but never edited.
QPlainTextEdit* texto(const char* nombre, QWidget* padre)
{
    auto* t = new QPlainTextEdit(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setReadOnly(true);
    t->setMaximumHeight(60);
    return t;
}

// Removes every space, so the blank placeholders of a mask such as "99999; " don't count: a box
// showing "12   " gives "12", and an untouched one gives an empty string.
QString digitos(const QLineEdit* c)
{
    return c->text().remove(QLatin1Char(' '));
}

}  // namespace

FrmClonarSeguimiento::FrmClonarSeguimiento(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmClonarSeguimiento"));
    setWindowTitle(QStringLiteral("Clonación de seguimiento a los asunto turnados a las áreas"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(creaReferencia());
    disposicion->addLayout(creaFolios());
    disposicion->addLayout(creaPie());
    conecta();

    CentraFormulario(this);
    imagenes::ponFondo(this, sesion().FondoFormularios);
    // Aceptar stays off until RevisaFila finds a clonable target row.
    CmdAceptar->setEnabled(false);
    // The year list comes from the Anio table and starts on the current year.
    CmbAnioFolioAClonar->LlenaCmbConUnDato(QStringLiteral("SELECT Anio FROM Anio ORDER BY Anio"));
    CmbAnioFolioAClonar->setText(QString::number(reloj::hoy().year()));
}

// The matter taken as the reference: its folio and year, its area, its summary and response.
QGroupBox* FrmClonarSeguimiento::creaReferencia()
{
    auto* marco = new QGroupBox(
        QStringLiteral(
            "Proporcione el folio y año del asunto que se tomará como referencia para clonar los demás folios:"),
        this);
    MskFolioAClonar = new Folio(marco);
    MskFolioAClonar->setObjectName(QStringLiteral("MskFolioAClonar"));
    CmbAnioFolioAClonar = new CmbClaveDescrip(marco);
    CmbAnioFolioAClonar->setObjectName(QStringLiteral("CmbAnioFolioAClonar"));
    CmdRecuperaDatos = new QPushButton(QStringLiteral("..."), marco);
    CmdRecuperaDatos->setObjectName(QStringLiteral("CmdRecuperaDatos"));
    TxtNombreAreaFolioAClonar = caja(QStringLiteral("TxtNombreAreaFolioAClonar"), marco);
    TxtNombreAreaFolioAClonar->setReadOnly(true);
    TxtAsunto = texto("TxtAsunto", marco);
    TxtRespuesta = texto("TxtRespuesta", marco);
    auto* gMarco = new QGridLayout(marco);
    auto* filaReferencia = new QHBoxLayout;
    filaReferencia->addWidget(MskFolioAClonar);
    filaReferencia->addWidget(new QLabel(QStringLiteral("Año:"), marco));
    filaReferencia->addWidget(CmbAnioFolioAClonar);
    filaReferencia->addWidget(CmdRecuperaDatos);
    filaReferencia->addWidget(new QLabel(QStringLiteral("Area a la que se turno el asunto"), marco));
    filaReferencia->addWidget(TxtNombreAreaFolioAClonar, 1);
    gMarco->addLayout(filaReferencia, 0, 0, 1, 2);
    gMarco->addWidget(new QLabel(QStringLiteral("Asunto:"), marco), 1, 0);
    gMarco->addWidget(TxtAsunto, 1, 1);
    gMarco->addWidget(new QLabel(QStringLiteral("Respuesta:"), marco), 2, 0);
    gMarco->addWidget(TxtRespuesta, 2, 1);
    return marco;
}

// The caption and the fifteen rows of matters to clone onto, each checked as its year is left.
QVBoxLayout* FrmClonarSeguimiento::creaFolios()
{
    auto* label4 = new QLabel(QStringLiteral(">>>>> Digite los folios que desea afectar <<<<<"), this);
    label4->setObjectName(QStringLiteral("Label4"));
    label4->setStyleSheet(QStringLiteral("font-weight: bold; background-color: #FFE0C0;"));
    label4->setAlignment(Qt::AlignCenter);
    auto* rejilla = new QGridLayout;
    rejilla->setVerticalSpacing(1);
    const QStringList titulos{QStringLiteral("Folio:"), QStringLiteral("Año:"),
                              QStringLiteral("Area a la que se turnó el asunto"),
                              QStringLiteral("Referencia del Oficio de Respuesta")};
    for (int c = 0; c < titulos.size(); ++c)
        rejilla->addWidget(new QLabel(titulos.at(c), this), 0, c);
    // Every row gets four boxes named with its index, a focus check on its year and the dialog as
    // event filter.
    for (int i = 0; i < kFilas; ++i) {
        const QString n = QString::number(i);
        Fila& f = filas_[i];
        f.MskFolio = caja(QStringLiteral("MskFolio_") + n, this);
        f.MskAnio = caja(QStringLiteral("MskAnio_") + n, this);
        // Four digits with a space as the blank; the folio box gets its own mask only in
        // VaciaFolios, so it takes free text until the first retrieval or Limpiar.
        f.MskAnio->setInputMask(QStringLiteral("9999; "));
        f.MskAnio->setToolTip(QStringLiteral("2005"));
        f.TxtNombreArea = caja(QStringLiteral("TxtNombreArea_") + n, this);
        f.TxtReferDoctoRespuesta = caja(QStringLiteral("TxtReferDoctoRespuesta_") + n, this);
        f.TxtReferDoctoRespuesta->setMaxLength(50);
        // Folio and year share one width: six zeros in the box's font plus 16 pixels of margin.
        const int ancho = f.MskFolio->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16;
        f.MskFolio->setFixedWidth(ancho);
        f.MskAnio->setFixedWidth(ancho);
        rejilla->addWidget(f.MskFolio, i + 1, 0);
        rejilla->addWidget(f.MskAnio, i + 1, 1);
        rejilla->addWidget(f.TxtNombreArea, i + 1, 2);
        rejilla->addWidget(f.TxtReferDoctoRespuesta, i + 1, 3);
        // Routes key presses through eventFilter, where EnterComoTab may consume them.
        for (QLineEdit* c : {f.MskFolio, f.MskAnio, f.TxtNombreArea, f.TxtReferDoctoRespuesta})
            c->installEventFilter(this);
        cursorEnPrimeraPosicionLibre(f.MskFolio);
        cursorEnPrimeraPosicionLibre(f.MskAnio);
        // Leaving the year box is always accepted; the check then runs RevisaFila for this row
        // inside controles::protege. i is captured by value so each row checks itself, and the
        // message shows it one-based (row 0 is "renglón 1").
        new ValidacionDeFoco(
            f.MskAnio, [] { return true; },
            [this, i] {
                controles::protege([this, i] { RevisaFila(i); },
                                   QStringLiteral("No se pudo revisar el folio del renglón %1.").arg(i + 1));
            });
    }
    rejilla->setColumnStretch(2, 1);
    rejilla->setColumnStretch(3, 1);
    auto* folios = new QVBoxLayout;
    folios->addWidget(label4);
    folios->addLayout(rejilla);
    return folios;
}

QHBoxLayout* FrmClonarSeguimiento::creaPie()
{
    CmdLimpiar = new ::CmdLimpiar(this);
    CmdAceptar = new ::CmdAceptar(this);
    CmdCerrar = new ::CmdCerrar(this);
    CmdLimpiar->setProperty(ValidacionDeFoco::kPropiedad, false);
    CmdCerrar->setProperty(ValidacionDeFoco::kPropiedad, false);
    // No button becomes default just by taking focus; the only default is the one eventFilter sets
    // on "..." while the reference folio has focus.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(CmdLimpiar);
    pie->addWidget(CmdAceptar);
    pie->addWidget(CmdCerrar);
    return pie;
}

void FrmClonarSeguimiento::conecta()
{
    // The reference folio's inner box is filtered for focus in and out, not for Enter handling.
    MskFolioAClonar->caja()->installEventFilter(this);
    connect(CmdRecuperaDatos, &QPushButton::clicked, this, &FrmClonarSeguimiento::RecuperaDatos);
    connect(CmdLimpiar, &::CmdLimpiar::Click, this, &FrmClonarSeguimiento::Limpia);
    connect(CmdAceptar, &::CmdAceptar::Click, this, &FrmClonarSeguimiento::Acepta);
    connect(CmdCerrar, &::CmdCerrar::Click, this, &QDialog::reject);
}

QString FrmClonarSeguimiento::folioDe(const Fila& f)
{
    return folioCompleto(digitos(f.MskFolio));
}

// A database error, a missing folio or an unconcluded matter each show a message, return focus to
// the reference folio and leave referencia_ and the rows as they were.
void FrmClonarSeguimiento::RecuperaDatos()
{
    const QString folio = folioCompleto(MskFolioAClonar->folio());
    const QString anio = CmbAnioFolioAClonar->Text();
    std::optional<SeguimientoDeReferencia> r;
    try {
        r = LeeReferencia(conexion(), folio, anio);
    } catch (const db::Error& e) {
        MensajeErrorBD(e, QStringLiteral("No se pudo leer el folio de referencia %1/%2.").arg(folio, anio));
        MskFolioAClonar->setFocus();
        return;
    }
    if (!r) {
        MensajeError(QStringLiteral("El folio no existe verifique. :("));
        MskFolioAClonar->setFocus();
        return;
    }
    if (!r->concluido) {
        MensajeError(
            QStringLiteral("No es posible clonar este folio. ") + DosEnter +
            QStringLiteral(
                "Para heredar el seguimiento de éste folio a otros folios, debe estar totalmente conlcuído. ;)"));
        MskFolioAClonar->setFocus();
        return;
    }
    // The reference is replaced only once every check has passed, so Acepta can compare it with
    // the boxes later.
    referencia_ = r;
    TxtNombreAreaFolioAClonar->setText(r->NombreArea);
    TxtAsunto->setPlainText(r->ResumenAsunto);
    TxtRespuesta->setPlainText(r->ResumenRespuesta);
    // Every row is emptied and given the reference's year as its starting year.
    VaciaFolios(anio);
    filas_[0].MskFolio->setFocus();
}

// Clears folio and reference-of-response and sets the year, but leaves area boxes and each row's
// checked folio, year and version untouched; Limpia clears the area boxes itself.
void FrmClonarSeguimiento::VaciaFolios(const QString& anio)
{
    for (Fila& f : filas_) {
        // The mask is taken off before clearing and put back after, so the box ends empty under
        // the five-digit mask.
        f.MskFolio->setInputMask(QString());
        f.MskFolio->clear();
        f.MskFolio->setInputMask(QStringLiteral("99999; "));
        f.MskAnio->setText(anio);
        f.TxtReferDoctoRespuesta->clear();
    }
}

// Recording starts from nothing, so a row whose check fails or finds the matter unclonable carries
// no version into Acepta. A db::Error from RevisaDestino is not caught here; it reaches
// controles::protege in creaFolios.
void FrmClonarSeguimiento::RevisaFila(int i)
{
    Fila& f = filas_[i];
    f.folioRevisado.clear();
    f.anioRevisado.clear();
    // Nothing of an earlier check stays, should this one fail.
    f.TxtNombreArea->clear();
    f.TxtNombreArea->setToolTip(QString());
    // A row left empty is no target: nothing to check, nothing to mark.
    if (folioDe(f).isEmpty())
        return;
    // Outcomes: NoExiste and NoClonable write their failure text into the area box, and Clonable
    // records what was checked and shows the area.
    const Destino d = RevisaDestino(conexion(), folioDe(f), digitos(f.MskAnio));
    switch (d.estado) {
    case EstadoDestino::NoExiste: f.TxtNombreArea->setText(kNoExiste); break;
    case EstadoDestino::Clonable:
        // The clone is written on the matter as checked now.
        f.folioRevisado = folioDe(f);
        f.anioRevisado = digitos(f.MskAnio);
        f.version = d.Version;
        f.TxtNombreArea->setText(d.NombreArea);
        // The tooltip shows the first 200 characters of the target's summary.
        f.TxtNombreArea->setToolTip(d.ResumenAsunto.left(200));
        // Once any row is clonable Aceptar stays on, even if later checks fail; Acepta screens
        // every row again.
        CmdAceptar->setEnabled(true);
        break;
    case EstadoDestino::NoClonable:
        MensajeError(
            sesion().Saludo + QStringLiteral("No es posible clonar el seguimiento para este folio. :(") + DosEnter +
            QStringLiteral(
                "El asunto ya tiene historia en el seguimiento y es necesario continuarlo de manera individual."));
        f.TxtNombreArea->setText(kNoClonable);
        f.TxtNombreArea->setToolTip(QString());
        break;
    }
}

// Only the rows are reset, to the current year; the retrieved reference and its display stay.
void FrmClonarSeguimiento::Limpia()
{
    VaciaFolios(QString::number(reloj::hoy().year()));
    for (Fila& f : filas_)
        f.TxtNombreArea->clear();
    CmdAceptar->setEnabled(false);
    filas_[0].MskFolio->setFocus();
}

// Everything is checked before anything is stored, and any failed check returns with nothing sent.
void FrmClonarSeguimiento::Acepta()
{
    const QString noPosible =
        sesion().Saludo + QStringLiteral("No es posible llevar a cabo la clonación del seguimiento.") + DosEnter;
    // Only the reference retrieved for the folio and year the boxes show may be cloned.
    if (!referencia_ || referencia_->Folio != folioCompleto(MskFolioAClonar->folio()) ||
        referencia_->Anio != CmbAnioFolioAClonar->Text()) {
        MensajeError(
            noPosible +
            QStringLiteral("Es necesario recuperar con \"...\" el folio que se tomará como referencia. Verifique. :("));
        return;
    }
    // Empty rows are skipped, and a row with the reference's folio stops everything. Only the
    // folio is compared: reference 00123/2024 also refuses a row 00123/2023.
    QList<FilaDeClon> destinos;
    for (const Fila& f : filas_) {
        const QString folio = folioDe(f);
        if (folio.isEmpty())
            continue;
        if (folio == referencia_->Folio) {
            MensajeError(sesion().Saludo + QStringLiteral("No es posible clonar el mismo folio. Verifique. :("));
            return;
        }
        // A row never checked has an empty area box, so it passes this test and is sent without a
        // version.
        const QString area = f.TxtNombreArea->text().left(8);
        if (area == QLatin1String("NO ES PO") || area == QLatin1String("EL FOLIO")) {
            MensajeError(
                noPosible +
                QStringLiteral(
                    "Es necesario dar al menos un folio, que todos los folios existan y que puedan ser clonados. Verifique. :("));
            return;
        }
        // The version is attached only while the row still shows the folio and year its last
        // clonable check found. If 00045/2024 was checked and the folio was then retyped as 00046,
        // the version stays unset.
        FilaDeClon destino{folio, digitos(f.MskAnio), f.TxtReferDoctoRespuesta->text()};
        if (destino.folio == f.folioRevisado && destino.anio == f.anioRevisado)
            destino.version = f.version;
        destinos.append(destino);
    }
    // Reached when every row was empty.
    if (destinos.isEmpty()) {
        MensajeError(
            noPosible +
            QStringLiteral(
                "Es necesario dar al menos un folio, que todos los folios existan y que puedan ser clonados. Verifique. :("));
        return;
    }
    // The copies are made together or not at all: the first target the screen
    // checked tells what became of them.
    EnviosDelAsunto::Envio envio{.que = QStringLiteral("La clonación del seguimiento"), .femenina = true};
    QStringList asuntos;
    // The first target with a version supplies envio.escrito, the write later used to find out
    // what became of a lost answer. Every target's typed response reference is noted in
    // envio.textos under its folio and year.
    for (const FilaDeClon& destino : std::as_const(destinos)) {
        if (destino.version && envio.escrito.folio.isEmpty())
            envio.escrito = EnvioDelClon(*referencia_, destino);
        asuntos << destino.folio + QLatin1Char('/') + destino.anio;
        tecleadoRehusado::anota(
            envio.textos,
            QStringLiteral("Referencia del Oficio de Respuesta del folio %1/%2").arg(destino.folio, destino.anio),
            destino.referDoctoRespuesta);
    }
    // One target reads "el asunto 00045/2024"; several read "los asuntos a, b".
    envio.asuntos = (asuntos.size() == 1 ? QStringLiteral("el asunto ") : QStringLiteral("los asuntos ")) +
                    asuntos.join(QStringLiteral(", "));
    envio.boton = CmdAceptar->text();
    // After a successful save, Aceptar is turned off; the version passed in is ignored.
    envio.sigue = [this](qint64) { CmdAceptar->setEnabled(false); };
    envio.dice = [] {
        MensajeInformativo(
            QStringLiteral("El seguimiento se ha clonado correctamente, Pulse <ENTER> para continuar. ;)"));
    };
    std::function<void()> sigue;
    try {
        // guarda runs the store and returns the continuation, which runs after the try, so an
        // error thrown while the screen goes on is not taken as a failed store.
        sigue = envios_.guarda(envio, [&] {
            ClonaSeguimiento(conexion(), *referencia_, destinos);
            return envio.escrito.deja();
        });
    } catch (const db::Error& e) {
        // A target checked again in the store itself names no version the screen holds.
        for (const FilaDeClon& destino : std::as_const(destinos))
            if (destino.version)
                llamadas::anotaSiFueIncierto(e, EnvioDelClon(*referencia_, destino).guardado());
        MensajeError(EnviosDelAsunto::textoDeLaFalla(e, envio, false));
        return;
    }
    sigue();
}

bool FrmClonarSeguimiento::eventFilter(QObject* objeto, QEvent* evento)
{
    // Focus on the reference folio makes "..." the default button and clears the shown area,
    // summary and response. referencia_ itself stays; Acepta catches a changed folio or year.
    if (objeto == MskFolioAClonar->caja()) {
        if (evento->type() == QEvent::FocusIn) {
            CmdRecuperaDatos->setDefault(true);
            TxtNombreAreaFolioAClonar->clear();
            TxtAsunto->clear();
            TxtRespuesta->clear();
        } else if (evento->type() == QEvent::FocusOut) {
            CmdRecuperaDatos->setDefault(false);
        }
    } else if (evento->type() == QEvent::KeyPress && EnterComoTab(static_cast<QKeyEvent*>(evento))) {
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

namespace {
// Registers the screen's factory under "MnuClonarSeguimiento" during static initialisation; the
// bool exists only so the call runs.
const bool registrada = pantallas::registra(QStringLiteral("MnuClonarSeguimiento"),
                                            [](QWidget* padre) { return new FrmClonarSeguimiento(padre); });
}  // namespace
