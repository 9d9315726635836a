/*
 * Wraps each store of a matter so that a store whose answer was lost is found out before anything
 * is stored again. guarda either checks the remembered send (sinSaber_) with llamadas::averigua or
 * stores through almacena, and returns what the screen runs next. sinSaber_ is set only from an
 * error of unknown outcome and is cleared at the next call.
 */
#include "nucleo/EnviosDelAsunto.h"

#include "llamadas/GuardadoIncierto.h"
#include "nucleo/Generales.h"

#include <algorithm>

std::function<void()> EnviosDelAsunto::guarda(const Envio& envio, const std::function<qint64()>& almacena,
                                              const std::function<bool()>& confirma)
{
    // Only a send of the same load is checked. If averigua throws, sinSaber_ is still set, and the
    // next attempt asks again.
    if (sinSaber_ && sinSaber_->escrito.mismaCarga(envio.escrito)) {
        const Envio antes = *sinSaber_;
        const bool seGuardo =
            llamadas::averigua(Generales::conexion(), antes.escrito.guardado()) == llamadas::Desenlace::SeGuardo;
        // Cleared either way: a send that did not land falls through to a new store below.
        sinSaber_.reset();
        // The notice comes over the screen as the store left it.
        if (seGuardo)
            return [antes, envio] {
                // The screen is set back to what was sent only when the clerk's text changed since
                // (escribe differs) and muestra exists.
                if (antes.escrito.escribe != envio.escrito.escribe && antes.muestra)
                    antes.muestra();
                antes.sigue(antes.escrito.deja());
                avisaGuardado(antes, envio);
                if (antes.dice)
                    antes.dice();
            };
    }
    // A remembered send of another load is dropped unchecked.
    sinSaber_.reset();
    if (confirma && !confirma())
        return {};
    qint64 version = 0;
    try {
        version = almacena();
    } catch (const db::Error& e) {
        // Only an unknown outcome is remembered; every failure is rethrown.
        if (e.desenlaceIncierto())
            sinSaber_ = envio;
        throw;
    }
    return [envio, version] {
        envio.sigue(version);
        if (envio.dice)
            envio.dice();
    };
}

void EnviosDelAsunto::avisaGuardado(const Envio& antes, const Envio& ahora)
{
    const QString asuntos =
        !antes.asuntos.isEmpty()
            ? antes.asuntos
            : QStringLiteral("el asunto %1/%2").arg(antes.escrito.folio.trimmed(), antes.escrito.anio.trimmed());
    const QString aviso =
        QStringLiteral("%1 que usted envió antes para %2 sí quedó %3.")
            .arg(antes.que, asuntos, antes.femenina ? QStringLiteral("guardada") : QStringLiteral("guardado"));
    const QString saludo = Generales::sesion().Saludo;
    if (antes.escrito.escribe == ahora.escrito.escribe) {
        Generales::MensajeInformativo(saludo + aviso + QStringLiteral(" No se guardó de nuevo."));
        return;
    }
    // What the clerk typed after the store that landed, and only that.
    QList<tecleadoRehusado::TextoNoDevuelto> textos;
    // Keeps only the caption-and-text pairs not sent before: a text left unchanged is not offered
    // to be copied.
    for (const tecleadoRehusado::TextoNoDevuelto& t : ahora.textos)
        if (std::none_of(antes.textos.begin(), antes.textos.end(), [&](const tecleadoRehusado::TextoNoDevuelto& a) {
                return a.campo == t.campo && a.texto == t.texto;
            }))
            textos << t;
    const QString porQue = aviso + QStringLiteral(" Se muestra como quedó: lo que usted cambió después no se guardó") +
                           antes.siCambio + QLatin1Char('.');
    Generales::MensajeInformativo(saludo +
                                  (textos.isEmpty() ? porQue : tecleadoRehusado::conTextosParaCopiar(porQue, textos)));
}

QString EnviosDelAsunto::textoDeLaFalla(const db::Error& e, const Envio& envio, bool conserva)
{
    if (!e.desenlaceIncierto())
        return tecleadoRehusado::textoDelRechazo(e, conserva);
    // The store's name goes lowercase at its start, e.g. "La respuesta" becomes "la respuesta se
    // guardó", and the button loses its shortcut ampersands.
    return Generales::TextoErrorAlmacenarAveriguado(
        e, envio.que.left(1).toLower() + envio.que.mid(1) + QStringLiteral(" se guardó"),
        QString(envio.boton).remove(QLatin1Char('&')));
}
