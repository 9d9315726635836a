/*
 * Corrects the instruction, priority and indication of a loaded matter. The dialog opens on the
 * matter's values. When an earlier refused save's typing is passed in and the matter is
 * correctable, that typing is merged back over them. Guarda checks the input and stores it through
 * envios_ and AlmacenaAcuerdo. On success the new row version goes into asunto_ and saving is
 * turned off; on failure the typing may be kept in rehusado_ for the next opening. A matter whose
 * instruction is kInstruccionParaConocimiento cannot be corrected here.
 */
#include "corrections/FrmModificarDatosAcuerdo.h"

#include "controls/BotonesComunes.h"
#include "controls/CmbClaveDescrip.h"
#include "corrections/AlmacenaCorreccion.h"
#include "corrections/ReglasCorreccion.h"
#include "followup/CajaMultilinea.h"
#include "nucleo/Generales.h"
#include "platform/db/Error.h"
#include "platform/desktop/Reloj.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Generales;

FrmModificarDatosAcuerdo::FrmModificarDatosAcuerdo(const AsuntoCargado& asunto, QWidget* padre,
                                                   const std::optional<Tecleado>& tecleado)
    : QDialog(padre), asunto_(asunto)
{
    setObjectName(QStringLiteral("FrmModificarDatosAcuerdo"));
    setWindowTitle(QStringLiteral("Modificación a datos del acuerdo"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* marco = new QGroupBox(QStringLiteral("Instrucción y prioridad del asunto"), this);
    marco->setObjectName(QStringLiteral("FraInstrucPriorCopia"));
    CmbInstruccionAsunto = new CmbClaveDescrip(marco);
    CmbInstruccionAsunto->setObjectName(QStringLiteral("CmbInstruccionAsunto"));
    CmbPrioridadAsunto = new CmbClaveDescrip(marco);
    CmbPrioridadAsunto->setObjectName(QStringLiteral("CmbPrioridadAsunto"));
    auto* forma = new QFormLayout(marco);
    forma->addRow(QStringLiteral("Instrucción:"), CmbInstruccionAsunto);
    forma->addRow(QStringLiteral("Prioridad del Asunto:"), CmbPrioridadAsunto);
    auto* lblIndicacion = new QLabel(QStringLiteral("Indicación:"), this);
    lblIndicacion->setStyleSheet(QStringLiteral("font-weight: bold;"));
    TxtIndicacion = new CajaMultilinea("TxtIndicacion", 300, false, this);
    CmdGuardar = new ::CmdGuardar(this);
    CmdCerrar = new ::CmdCerrar(this);
    CmdGuardar->setAutoDefault(false);
    CmdCerrar->setAutoDefault(false);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(CmdGuardar);
    pie->addWidget(CmdCerrar);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(marco);
    disposicion->addWidget(lblIndicacion);
    disposicion->addWidget(TxtIndicacion);
    disposicion->addLayout(pie);
    resize(520, 320);

    connect(CmdGuardar, &::CmdGuardar::Click, this, &FrmModificarDatosAcuerdo::Guarda);
    connect(CmdCerrar, &::CmdCerrar::Click, this, &QDialog::reject);

    CmbInstruccionAsunto->LLenaCmbClaveDescrip(QStringLiteral(
        "SELECT CveInstruccionAsunto, Descripcion FROM InstruccionAsunto ORDER BY CveInstruccionAsunto"));
    CmbPrioridadAsunto->LLenaCmbClaveDescrip(
        QStringLiteral("SELECT CvePrioridadAsunto, Descripcion FROM PrioridadAsunto ORDER BY CvePrioridadAsunto"));
    CmbInstruccionAsunto->EstableceElemento(asunto_.Destino.CveInstruccionAsunto, 1);
    CmbPrioridadAsunto->EstableceElemento(asunto_.Destino.CvePrioridadAsunto, 1);
    TxtIndicacion->setText(asunto_.Indicacion);
    // A snapshot of what the dialog first showed, used to merge back earlier typing and, on a
    // failed save, to tell whether anything was changed.
    mostrado_ = enPantalla();
    if (tecleado && Corregible(asunto_)) {
        const Acuerdo& antes = tecleado->mostrado;
        const Acuerdo& suyo = tecleado->tecleado;
        // For each field, vuelve takes what was shown then, what was typed then, and what is shown
        // now.
        muestra({tecleadoRehusado::vuelve(antes.instruccion, suyo.instruccion, mostrado_.instruccion),
                 tecleadoRehusado::vuelve(antes.prioridad, suyo.prioridad, mostrado_.prioridad),
                 tecleadoRehusado::vuelve(antes.indicacion, suyo.indicacion, mostrado_.indicacion)});
        MuestraEnBarraEstado(tecleadoRehusado::kDeVuelta);
    }
    CentraFormulario(this);
    // The dialog still opens, read-only in effect, with Guardar off.
    if (!Corregible(asunto_)) {
        MensajeError(QStringLiteral(
            "El asunto estas concluído por ser para conocimiento, primero debe reactivarlo desde la ficha Seguimiento. :("));
        CmdGuardar->setEnabled(false);
    }
}

void FrmModificarDatosAcuerdo::Guarda()
{
    const QString prefijo = sesion().Saludo + QStringLiteral("No es posible guardar el registro.") + DosEnter;
    // The indication and both keys are required before anything is built or stored.
    if (TxtIndicacion->Text().isEmpty()) {
        MensajeError(prefijo + QStringLiteral("Falta capturar la indicación para el asunto. :("));
        return;
    }
    const QString instruccion = CmbInstruccionAsunto->ClaveElegida();
    const QString prioridad = CmbPrioridadAsunto->ClaveElegida();
    if (instruccion.isEmpty() || prioridad.isEmpty()) {
        MensajeError(prefijo + QStringLiteral("Falta seleccionar la instrucción y la prioridad del asunto. :("));
        return;
    }
    // The values are read once, so the store, the noted texts and a later restore all use the same
    // ones. The moment is also taken once, so EnvioDelAcuerdo and AlmacenaAcuerdo describe the
    // same write.
    const Acuerdo suyo = enPantalla();
    const QString usuario = sesion().CveUsuarioSesion;
    const QDateTime momento = reloj::ahora();
    // Textos is given an empty shown side, so every non-empty field is noted: instruction key "03"
    // differs from "" and is listed by its description.
    EnviosDelAsunto::Envio envio{
        .escrito = EnvioDelAcuerdo(asunto_, instruccion, prioridad, suyo.indicacion, usuario, momento),
        .que = QStringLiteral("La corrección del acuerdo"),
        .femenina = true,
        .boton = CmdGuardar->text(),
        .textos = Textos({{}, suyo, CmbInstruccionAsunto->Text(), CmbPrioridadAsunto->Text()}),
        .muestra = [this, suyo] { muestra(suyo); },
        .sigue =
            [this, instruccion](qint64 version) {
                // The row's new version is kept, so the next save names it; any earlier refused
                // typing is dropped.
                asunto_.Version = version;
                rehusado_.reset();
                MuestraEnBarraEstado(
                    instruccion == kInstruccionParaConocimiento
                        ? QStringLiteral("El asunto fue actualizado correctamente y concluído de manera automática. ;)")
                        : QStringLiteral("El asunto fue actualizado correctamente. ;)"));
                almacenado_ = true;
                CmdGuardar->setEnabled(false);
            }};
    std::function<void()> sigue;
    try {
        sigue = envios_.guarda(envio, [&] {
            return AlmacenaAcuerdo(conexion(), asunto_, instruccion, prioridad, suyo.indicacion, usuario, momento);
        });
    } catch (const db::Error& e) {
        // What was typed stays in the dialog and comes back when it is opened on the matter loaded again.
        const bool conserva = llamadas::conservaLoTecleado(e, envio.escrito.guardado(), suyo != mostrado_);
        if (conserva)
            rehusado_ = Tecleado{mostrado_, suyo, CmbInstruccionAsunto->Text(), CmbPrioridadAsunto->Text()};
        MensajeError(EnviosDelAsunto::textoDeLaFalla(e, envio, conserva));
        return;
    }
    sigue();
}

// The key is trimmed before the comparison, so a stored key with trailing spaces still counts as
// kInstruccionParaConocimiento.
bool FrmModificarDatosAcuerdo::Corregible(const AsuntoCargado& asunto)
{
    return asunto.Destino.CveInstruccionAsunto.trimmed() != kInstruccionParaConocimiento;
}

// Notes one entry per field that changed: instruction and priority by their descriptions, the
// indication by its own text.
QList<tecleadoRehusado::TextoNoDevuelto> FrmModificarDatosAcuerdo::Textos(const Tecleado& t)
{
    QList<tecleadoRehusado::TextoNoDevuelto> r;
    if (t.tecleado.instruccion != t.mostrado.instruccion)
        tecleadoRehusado::anota(r, QStringLiteral("Instrucción"), t.textoInstruccion);
    if (t.tecleado.prioridad != t.mostrado.prioridad)
        tecleadoRehusado::anota(r, QStringLiteral("Prioridad del Asunto"), t.textoPrioridad);
    if (t.tecleado.indicacion != t.mostrado.indicacion)
        tecleadoRehusado::anota(r, QStringLiteral("Indicación"), t.tecleado.indicacion);
    return r;
}

FrmModificarDatosAcuerdo::Acuerdo FrmModificarDatosAcuerdo::enPantalla() const
{
    return {CmbInstruccionAsunto->ClaveElegida(), CmbPrioridadAsunto->ClaveElegida(), TxtIndicacion->Text()};
}

// Restores the typed values with the same element lookup the constructor uses.
void FrmModificarDatosAcuerdo::muestra(const Acuerdo& a)
{
    CmbInstruccionAsunto->EstableceElemento(a.instruccion, 1);
    CmbPrioridadAsunto->EstableceElemento(a.prioridad, 1);
    TxtIndicacion->setText(a.indicacion);
}
