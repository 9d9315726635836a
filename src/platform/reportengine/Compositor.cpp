#include "platform/reportengine/Compositor.h"

#include "platform/reportengine/Datos.h"
#include "platform/reportengine/Error.h"
#include "platform/reportengine/Formato.h"
#include "platform/reportengine/Fuentes.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <cmath>

namespace reportes {

namespace {

constexpr double kMargen = 360;          // half an inch
constexpr double kRelleno = 30;          // inside a cell, left and right
constexpr double kRellenoVertical = 12;  // above and below a row
constexpr double kSeparacion = 60;       // between blocks

}  // namespace

namespace {

// Line breaks of any kind, compiled once.
const QRegularExpression& saltos()
{
    static const QRegularExpression r(QStringLiteral("\r\n|\r|\n"));
    return r;
}

QStringList envuelveCon(const QString& texto, const QFontMetricsF& fm, double ancho)
{
    QStringList lineas;
    const double espacio = fm.horizontalAdvance(QLatin1Char(' '));
    const QStringList parrafos = texto.contains(QLatin1Char('\r')) || texto.contains(QLatin1Char('\n'))
                                     ? texto.split(saltos())
                                     : QStringList{texto};
    for (const QString& parrafo : parrafos) {
        QString linea;
        double anchoLinea = 0;
        for (QString palabra : parrafo.split(' ', Qt::SkipEmptyParts)) {
            const double anchoPalabra = fm.horizontalAdvance(palabra);
            const QString propuesta = linea.isEmpty() ? palabra : linea + QLatin1Char(' ') + palabra;
            // Words measured one by one add up to the line's width; only a
            // line that ends close to the edge is measured whole.
            double anchoPropuesta = linea.isEmpty() ? anchoPalabra : anchoLinea + espacio + anchoPalabra;
            if (std::abs(anchoPropuesta - ancho) < 4)
                anchoPropuesta = fm.horizontalAdvance(propuesta);
            if (anchoPropuesta <= ancho) {
                linea = propuesta;
                anchoLinea = anchoPropuesta;
                continue;
            }
            if (!linea.isEmpty())
                lineas << linea;
            // A word wider than the column is split where it must be.
            double anchoResto = anchoPalabra;
            while (anchoResto > ancho && palabra.size() > 1) {
                int n = int(palabra.size()) - 1;
                while (n > 1 && fm.horizontalAdvance(palabra.left(n)) > ancho)
                    --n;
                lineas << palabra.left(n);
                palabra = palabra.mid(n);
                anchoResto = fm.horizontalAdvance(palabra);
            }
            linea = palabra;
            anchoLinea = anchoResto;
        }
        lineas << linea;
    }
    return lineas;
}


class Compositor {
public:
    Compositor(const Plantilla& p, const db::Recordset& datos, const Seleccion& s, const QDateTime& momento)
        : p_(p), datos_(datos), s_(s), momento_(momento)
    {
        doc_.titulo = p.titulo;
        doc_.papel = p.papel;
        doc_.orientacion = p.orientacion;
        const QSizeF puntos = QPageSize(p.papel).size(QPageSize::Point);
        doc_.tamano = QSizeF(puntos.width(), puntos.height()) * (UnidadesPorPulgada / 72.0);
        if (p.orientacion == QPageLayout::Landscape)
            doc_.tamano.transpose();
        ancho_ = doc_.tamano.width() - 2 * kMargen;
        limite_ = doc_.tamano.height() - kMargen - altoLinea(Estilo::Pie) - kSeparacion;

        double total = 0;
        for (const Columna& c : p.columnas)
            total += c.ancho;
        double x = kMargen;
        for (const Columna& c : p.columnas) {
            const double w = ancho_ * c.ancho / total;
            columnas_ << QRectF(x, 0, w, 0);
            x += w;
            indices_ << indiceDe(c.campo);
        }
        indiceGrupo_ = p.hayGrupo ? indiceDe(p.grupo.campo) : -1;
    }

    Documento compone()
    {
        nuevaPagina();
        const QVector<QVariantList>& filas = datos_.filas();
        QString grupoActual;
        int inicioGrupo = 0;
        QVector<double> sumasGrupo(p_.columnas.size(), 0.0), sumasTotal(p_.columnas.size(), 0.0);
        for (int i = 0; i < filas.size(); ++i) {
            const QVariantList& fila = filas[i];
            // Each row is laid out once: its height and its lines come from the same cells.
            const QVector<QStringList> contenido = celdas(fila);
            const double alto = altoFila(contenido);
            if (p_.hayGrupo) {
                const QString clave = fila.value(indiceGrupo_).toString();
                if (i == 0 || clave != grupoActual) {
                    if (i > 0)
                        pie(p_.grupo.pie, filas[inicioGrupo], i - inicioGrupo, sumasGrupo);
                    grupoActual = clave;
                    inicioGrupo = i;
                    sumasGrupo.fill(0.0);
                    const double necesario = altoGrupo() + alto;
                    if (y_ + necesario > limite_ && !paginaVacia())
                        nuevaPagina();
                    encabezadoDeGrupo(fila, false);
                }
            }
            if (y_ + alto > limite_ && !paginaVacia()) {
                nuevaPagina();
                if (p_.hayGrupo)
                    encabezadoDeGrupo(filas[inicioGrupo], true);
            }
            renglon(contenido);
            for (int c = 0; c < p_.columnas.size(); ++c) {
                if (!p_.columnas[c].suma)
                    continue;
                const double v = comoNumero(fila.value(indices_[c])).value_or(0.0);
                sumasGrupo[c] += v;
                sumasTotal[c] += v;
            }
        }
        if (p_.hayGrupo && !filas.isEmpty())
            pie(p_.grupo.pie, filas[inicioGrupo], int(filas.size()) - inicioGrupo, sumasGrupo);
        if (filas.isEmpty()) {
            texto(QRectF(kMargen, y_, ancho_, altoLinea(Estilo::Fila)), QStringLiteral("No hay información que mostrar."),
                  Estilo::Fila, Qt::AlignLeft);
            y_ += altoLinea(Estilo::Fila) + kSeparacion;
        }
        if (!p_.total.isEmpty())
            pie(p_.total, filas.isEmpty() ? QVariantList() : filas.first(), int(filas.size()), sumasTotal);
        numeraPaginas();
        return doc_;
    }

private:
    int indiceDe(const QString& campo) const
    {
        // A result without any field (an empty call) has no rows to show either.
        if (datos_.numCampos() == 0)
            return -1;
        const int i = datos_.indiceCampo(campo);
        if (i < 0)
            throw Error(ErrorCampo,
                        QStringLiteral("El campo %1 no existe en los datos del reporte %2.").arg(campo, p_.archivo));
        return i;
    }

    Pagina& pagina() { return doc_.paginas.last(); }
    bool paginaVacia() const { return y_ <= inicioCuerpo_; }

    void texto(const QRectF& caja, const QString& t, Estilo e, Qt::Alignment a)
    {
        pagina().elementos << Elemento{Elemento::Tipo::Texto, caja, t, e, a};
    }
    void linea(double x1, double y, double x2)
    {
        pagina().elementos << Elemento{Elemento::Tipo::Linea, QRectF(QPointF(x1, y), QPointF(x2, y)), {}, Estilo::Fila, {}};
    }

    QString recorta(const QString& t, Estilo e, double ancho) const
    {
        QString plano = t;
        if (plano.contains(QLatin1Char('\r')) || plano.contains(QLatin1Char('\n')))
            plano.replace(saltos(), QStringLiteral(" "));
        return metricas(e).elidedText(plano, Qt::ElideRight, ancho);
    }

    QString valorParametroTexto(int numero) const
    {
        const ParametroPlantilla* par = p_.parametro(numero);
        if (!par || numero > s_.parametros.size())
            return {};
        return formatea(valorParametro(p_, s_, numero), par->tipo, par->formato);
    }

    // {Campo} from the row, {@cuenta}, {@1}..{@3}.
    QString expande(const QString& plantilla, const QVariantList& fila, int cuenta) const
    {
        return sustituye(plantilla, [&](const QString& clave) -> std::optional<QString> {
            if (clave.compare(QLatin1String("@cuenta"), Qt::CaseInsensitive) == 0)
                return QString::number(cuenta);
            if (clave.size() == 2 && clave[0] == '@' && clave[1] >= '1' && clave[1] <= '3')
                return valorParametroTexto(clave[1].digitValue());
            const int i = datos_.indiceCampo(clave);
            if (i < 0 || fila.isEmpty())
                return std::nullopt;
            for (const Columna& c : p_.columnas)
                if (c.campo.compare(clave, Qt::CaseInsensitive) == 0)
                    return formatea(fila.value(i), c.tipo, c.formato);
            return fila.value(i).toString();
        });
    }

    void nuevaPagina()
    {
        doc_.paginas << Pagina{};
        double y = kMargen;
        const double hFecha = altoLinea(Estilo::Fecha);
        texto(QRectF(kMargen, y, ancho_, hFecha), momento_.toString(QStringLiteral("dd/MM/yyyy HH:mm")), Estilo::Fecha,
              Qt::AlignRight);
        y += hFecha;
        const double hTitulo = altoLinea(Estilo::Titulo);
        texto(QRectF(kMargen, y, ancho_, hTitulo), recorta(p_.titulo, Estilo::Titulo, ancho_), Estilo::Titulo,
              Qt::AlignHCenter);
        y += hTitulo;
        if (!p_.subtitulo.isEmpty()) {
            const double hSub = altoLinea(Estilo::Subtitulo);
            const QString sub = expande(p_.subtitulo, {}, 0);
            texto(QRectF(kMargen, y, ancho_, hSub), recorta(sub, Estilo::Subtitulo, ancho_), Estilo::Subtitulo,
                  Qt::AlignHCenter);
            y += hSub;
        }
        y += kSeparacion;
        const double hEnc = altoLinea(Estilo::EncabezadoColumna) + 2 * kRellenoVertical;
        pagina().elementos << Elemento{Elemento::Tipo::Banda, QRectF(kMargen, y, ancho_, hEnc), {}, Estilo::Fila, {}};
        for (int c = 0; c < p_.columnas.size(); ++c) {
            const QRectF col = columnas_[c];
            const double w = col.width() - 2 * kRelleno;
            texto(QRectF(col.x() + kRelleno, y + kRellenoVertical, w, altoLinea(Estilo::EncabezadoColumna)),
                  recorta(p_.columnas[c].titulo, Estilo::EncabezadoColumna, w), Estilo::EncabezadoColumna,
                  p_.columnas[c].alineacion);
        }
        y += hEnc + kRellenoVertical;
        y_ = inicioCuerpo_ = y;
    }

    QVector<QStringList> celdas(const QVariantList& fila) const
    {
        QVector<QStringList> resultado;
        const double maxLineas =
            std::max(1.0, std::floor((limite_ - inicioCuerpo_ - altoGrupo()) / altoLinea(Estilo::Fila)) - 1);
        for (int c = 0; c < p_.columnas.size(); ++c) {
            const Columna& col = p_.columnas[c];
            const double w = columnas_[c].width() - 2 * kRelleno;
            const QString valor = formatea(fila.value(indices_[c]), col.tipo, col.formato);
            if (!col.ajuste) {
                resultado << QStringList{recorta(valor, Estilo::Fila, w)};
                continue;
            }
            QStringList lineas = envuelveCon(valor, metricas(Estilo::Fila), w);
            if (lineas.size() > maxLineas) {
                // A text longer than a page keeps what fits, marked as cut.
                lineas = lineas.mid(0, int(maxLineas));
                lineas.last() = metricas(Estilo::Fila).elidedText(lineas.last() + QStringLiteral(" …"), Qt::ElideLeft, w);
            }
            resultado << lineas;
        }
        return resultado;
    }

    static double altoFila(const QVector<QStringList>& contenido)
    {
        qsizetype lineas = 1;
        for (const QStringList& c : contenido)
            lineas = std::max(lineas, c.size());
        return double(lineas) * altoLinea(Estilo::Fila) + 2 * kRellenoVertical;
    }

    void renglon(const QVector<QStringList>& contenido)
    {
        const double h = altoLinea(Estilo::Fila);
        qsizetype lineas = 1;
        for (int c = 0; c < contenido.size(); ++c) {
            const QRectF col = columnas_[c];
            for (int i = 0; i < contenido[c].size(); ++i)
                texto(QRectF(col.x() + kRelleno, y_ + kRellenoVertical + i * h, col.width() - 2 * kRelleno, h),
                      contenido[c][i], Estilo::Fila, p_.columnas[c].alineacion);
            lineas = std::max(lineas, contenido[c].size());
        }
        y_ += double(lineas) * h + 2 * kRellenoVertical;
    }

    double altoGrupo() const { return p_.hayGrupo ? altoLinea(Estilo::Grupo) + 2 * kRellenoVertical : 0; }

    void encabezadoDeGrupo(const QVariantList& fila, bool continua)
    {
        QString t = expande(p_.grupo.encabezado.isEmpty() ? QStringLiteral("{%1}").arg(p_.grupo.campo)
                                                           : p_.grupo.encabezado,
                            fila, 0);
        if (continua)
            t += QStringLiteral(" (continúa)");
        texto(QRectF(kMargen, y_ + kRellenoVertical, ancho_, altoLinea(Estilo::Grupo)), recorta(t, Estilo::Grupo, ancho_),
              Estilo::Grupo, Qt::AlignLeft);
        y_ += altoGrupo();
        linea(kMargen, y_, kMargen + ancho_);
    }

    // A closing line: its text on the left, the sums under their columns.
    void pie(const QString& plantilla, const QVariantList& fila, int cuenta, const QVector<double>& sumas)
    {
        bool haySumas = false;
        double finTexto = kMargen + ancho_;
        for (int c = p_.columnas.size() - 1; c >= 0; --c)
            if (p_.columnas[c].suma) {
                haySumas = true;
                finTexto = columnas_[c].x();
            }
        if (plantilla.isEmpty() && !haySumas)
            return;
        const double h = altoLinea(Estilo::Grupo) + 2 * kRellenoVertical;
        if (y_ + h > limite_)
            nuevaPagina();
        linea(kMargen, y_, kMargen + ancho_);
        const double yTexto = y_ + kRellenoVertical;
        if (!plantilla.isEmpty() && finTexto - kMargen > 2 * kRelleno)
            texto(QRectF(kMargen + kRelleno, yTexto, finTexto - kMargen - 2 * kRelleno, altoLinea(Estilo::Grupo)),
                  recorta(expande(plantilla, fila, cuenta), Estilo::Grupo, finTexto - kMargen - 2 * kRelleno),
                  Estilo::Grupo, Qt::AlignLeft);
        for (int c = 0; c < p_.columnas.size(); ++c) {
            if (!p_.columnas[c].suma)
                continue;
            const QRectF col = columnas_[c];
            const double w = col.width() - 2 * kRelleno;
            texto(QRectF(col.x() + kRelleno, yTexto, w, altoLinea(Estilo::Grupo)),
                  recorta(formatea(sumas[c], TipoValor::Numero, p_.columnas[c].formato), Estilo::Grupo, w),
                  Estilo::Grupo, p_.columnas[c].alineacion);
        }
        y_ += h + kSeparacion / 2;
    }

    void numeraPaginas()
    {
        const double h = altoLinea(Estilo::Pie);
        const double y = doc_.tamano.height() - kMargen - h;
        const int total = int(doc_.paginas.size());
        for (int i = 0; i < total; ++i) {
            Pagina& pag = doc_.paginas[i];
            pag.elementos << Elemento{Elemento::Tipo::Linea, QRectF(QPointF(kMargen, y - kSeparacion / 2),
                                                                    QPointF(kMargen + ancho_, y - kSeparacion / 2)),
                                      {}, Estilo::Pie, {}};
            pag.elementos << Elemento{Elemento::Tipo::Texto, QRectF(kMargen, y, ancho_, h),
                                      QStringLiteral("Página %1 de %2").arg(i + 1).arg(total), Estilo::Pie,
                                      Qt::AlignRight};
        }
    }

    const Plantilla& p_;
    const db::Recordset& datos_;
    const Seleccion& s_;
    QDateTime momento_;
    Documento doc_;
    double ancho_ = 0;
    double limite_ = 0;
    double y_ = 0;
    double inicioCuerpo_ = 0;
    QVector<QRectF> columnas_;
    QVector<int> indices_;
    int indiceGrupo_ = -1;
};

}  // namespace

Documento compone(const Plantilla& p, const db::Recordset& datos, const Seleccion& s, const QDateTime& momento)
{
    return Compositor(p, datos, s, momento).compone();
}

}  // namespace reportes
