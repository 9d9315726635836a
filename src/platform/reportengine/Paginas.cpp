/*
 * Lists a page's texts: the line of each text element, in element order, with lines and bands
 * skipped.
 */
#include "platform/reportengine/Paginas.h"

namespace reportes {

QStringList Pagina::textos() const
{
    QStringList lista;
    for (const Elemento& e : elementos)
        if (e.tipo == Elemento::Tipo::Texto)
            lista << e.texto;
    return lista;
}

}  // namespace reportes
