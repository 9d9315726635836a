/*
 * Places the follow-up screen's template buttons and gathers the data a template is filled from.
 * ColocaBotonesDePlantilla makes six buttons in a three-column grid and inserts it into the tab's
 * layout. Each click reads both panels through DatosDelAsuntoMostrado at that moment and hands the
 * result to LlenaPlantillaWord, with the button's object name and a panel that shows and hides a
 * waiting message.
 */
#include "followup/BotonesDePlantilla.h"

#include "controls/DatosAcuerdo.h"
#include "controls/DatosCapturaInicial.h"
#include "controls/MensajeTemporal.h"
#include "followup/LlenaPlantillaWord.h"
#include "nucleo/Generales.h"
#include "platform/desktop/Reloj.h"

#include <QGridLayout>
#include <QLayout>
#include <QPushButton>

// Copies each displayed value from the two panels, dates through their Valor... accessors. It adds
// the session's name prefixes and today's date from reloj, so the data is a snapshot of the moment
// it is called.
plantillas::DatosDePlantilla DatosDelAsuntoMostrado(const DatosCapturaInicial& c, const DatosAcuerdo& a)
{
    plantillas::DatosDePlantilla d;
    auto& dc = d.DatosCapturaInicial;
    dc.Folio = c.Folio();
    dc.Anio = c.Anio();
    dc.ReferenciaAsunto = c.ReferenciaAsunto();
    dc.FechaEmision = c.ValorFechaEmision();
    dc.FechaRecepcion = c.ValorFechaRecepcion();
    dc.FechaEnvioALaQEM = c.FechaEnvioALaQEM();
    dc.CategoriaAsunto = c.CategoriaAsunto();
    dc.TipoAsunto = c.TipoAsunto();
    dc.TipoDocto = c.TipoDocto();
    dc.OrigenDocto = c.OrigenDocto();
    dc.GeneroDocto = c.GeneroDocto();
    dc.NombreSuscriptor = c.NombreSuscriptor();
    dc.CargoSuscriptor = c.CargoSuscriptor();
    dc.DependenciaSuscriptor = c.DependenciaSuscriptor();
    dc.GeneroSuscriptor = c.GeneroSuscriptor();
    dc.MunicipioSuscriptor = c.MunicipioSuscriptor();
    dc.LocalidadSuscriptor = c.LocalidadSuscriptor();
    dc.NombreInteresado = c.NombreInteresado();
    dc.MunicipioInteresado = c.MunicipioInteresado();
    dc.LocalidadInteresado = c.LocalidadInteresado();
    dc.ResumenAsunto = c.ResumenAsunto();
    auto& da = d.DatosAcuerdo;
    da.FechaDeAcuerdo = a.ValorFechaDeAcuerdo();
    da.CveInstruccionAsunto = a.CveInstruccionAsunto();
    da.InstruccionAsunto = a.InstruccionAsunto();
    da.PrioridadAsunto = a.PrioridadAsunto();
    da.NombreFuncionario = a.NombreFuncionario();
    da.DescripCargo = a.DescripCargo();
    da.NombreDependencia = a.NombreDependencia();
    da.Domicilio = a.Domicilio();
    da.Telefono = a.Telefono();
    da.Indicacion = a.Indicacion();
    d.PrefNombreTitularEnt = Generales::sesion().PrefNombreTitularEnt;
    d.PrefNombreSecretarioTit = Generales::sesion().PrefNombreSecretarioTit;
    d.Hoy = reloj::hoy();
    return d;
}

void ColocaBotonesDePlantilla(QWidget* pestania, const DatosCapturaInicial* captura, const DatosAcuerdo* acuerdo,
                              MensajeTemporal* espera)
{
    // The object names are what LlenaPlantillaWord receives, so a template is chosen by the name
    // and not by the caption.
    const struct {
        const char* nombre;
        QString texto;
    } botones[] = {
        {"CmdPlantilla1", QStringLiteral("Asuntos del C. Secretario")},
        {"CmdPlantilla2", QStringLiteral("Turno con Caracter del Asunto")},
        {"CmdPlantilla3", QStringLiteral("Turno con Instrucción y Caracter del Asunto")},
        {"CmdPlantilla4", QStringLiteral("Acuse de Recibo al Suscriptor (Inmediato)")},
        {"CmdPlantilla5", QStringLiteral("Acuerdo")},
        {"CmdPlantillaInteresado", QStringLiteral("Interesado")},
    };
    auto* rejilla = new QGridLayout;
    int i = 0;
    for (const auto& b : botones) {
        auto* boton = new QPushButton(b.texto, pestania);
        const QString nombre = QString::fromLatin1(b.nombre);
        boton->setObjectName(nombre);
        boton->setMinimumSize(150, 70);
        // The lambda copies the pointers and the name, and reads the panels only when clicked, so
        // a template gets what is displayed then. The connection uses the tab as context, so it
        // ends with the tab, but the panels and message box must live as long as it does.
        QObject::connect(boton, &QPushButton::clicked, pestania, [=] {
            // The panel reaches the waiting message only through these two calls, which show the
            // given legend and hide it again.
            plantillas::PanelDeEspera panel{[espera](const QString& leyenda) { espera->muestra(leyenda); },
                                            [espera] { espera->oculta(); }};
            plantillas::LlenaPlantillaWord(nombre, DatosDelAsuntoMostrado(*captura, *acuerdo), panel);
        });
        // Six buttons fill two rows of three: button 4 (index 4) goes to row 1, column 1.
        rejilla->addWidget(boton, i / 3, i % 3);
        ++i;
    }
    // The grid is inserted at position 1 of the tab's layout, after its first item, and only when
    // that layout is a box layout.
    if (auto* l = qobject_cast<QBoxLayout*>(pestania->layout()))
        l->insertLayout(1, rejilla);
}
