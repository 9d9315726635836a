/*
 * Builds the clerk's messages about typing kept after a refused store. Reaplicado results from
 * several fields merge with +=, anota gathers only non-empty texts, conTextosParaCopiar lays each
 * one out after a reason, and avisa and avisaAlCerrar show the results through Generales.
 */
#include "nucleo/TecleadoRehusado.h"

#include "nucleo/Generales.h"

namespace tecleadoRehusado {

Reaplicado& Reaplicado::operator+=(const Reaplicado& otro)
{
    // The merge counts as put back if either side was, and appends the other's unreturned texts
    // after this one's.
    devuelto = devuelto || otro.devuelto;
    noDevueltos << otro.noDevueltos;
    return *this;
}

void anota(QList<TextoNoDevuelto>& lista, const QString& campo, const QString& texto)
{
    // A field left empty adds no caption to the message.
    if (!texto.isEmpty())
        lista.append({campo, texto});
}

QString conTextosParaCopiar(const QString& porQue, const QList<TextoNoDevuelto>& textos)
{
    QString m = porQue + QStringLiteral(" Esto es lo que usted había tecleado, por si desea copiarlo:");
    for (const TextoNoDevuelto& t : textos)
        m += Generales::DosEnter + t.campo + (t.campo.endsWith(QLatin1Char(':')) ? QString() : QStringLiteral(":")) +
             Generales::UnEnter + t.texto;
    return m;
}

QString mensajeNoDevuelto(const QList<TextoNoDevuelto>& textos)
{
    return conTextosParaCopiar(
        QStringLiteral(
            "El asunto cambió y ya no admite lo que usted intentó guardar, así que no se volvió a poner sobre él."),
        textos);
}

void avisa(const Reaplicado& r)
{
    if (r.devuelto)
        Generales::MuestraEnBarraEstado(kDeVuelta);
    if (!r.noDevueltos.isEmpty())
        Generales::MensajeInformativo(mensajeNoDevuelto(r.noDevueltos));
}

void avisaAlCerrar(const QString& folio, const QString& anio, const QList<TextoNoDevuelto>& textos)
{
    if (textos.isEmpty())
        return;
    Generales::MensajeInformativo(conTextosParaCopiar(
        QStringLiteral(
            "Usted cerró el módulo antes de volver a cargar el asunto %1/%2, así que lo que tecleó y no se guardó ya no se volverá a poner sobre él.")
            .arg(folio, anio),
        textos));
}

QString textoDelRechazo(const db::Error& error, bool huboTecleado)
{
    // The promise goes only with an ErrorSinCambio refusal after something was typed.
    const bool conserva = huboTecleado && error.number() == db::ErrorSinCambio;
    return Generales::TextoErrorAlmacenar(error, conserva ? kSeConserva : QString());
}

}  // namespace tecleadoRehusado
