#include "platform/reportengine/Compositor.h"

#include "platform/desktop/Memoria.h"
#include "platform/reportengine/Datos.h"
#include "platform/reportengine/Error.h"
#include "platform/reportengine/Formato.h"
#include "platform/reportengine/Fuentes.h"
#include "platform/reportengine/Guardados.h"
#include "platform/reportengine/TextoFormado.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>
#include <tuple>

namespace reportes {

namespace {

constexpr double kMargen = 360;          // half an inch
constexpr double kRelleno = 30;          // inside a cell, left and right
constexpr double kRellenoVertical = 12;  // above and below a row
constexpr double kSeparacion = 60;       // between blocks
// A row split across pages leaves at least this many lines on each side.
constexpr int kLineasJuntas = 2;
// After a group heading, and after a row's first key cell, on a page they go on.
const QString kContinua = QStringLiteral(" (continúa)");

}  // namespace

namespace {

// Line breaks of any kind, compiled once.
const QRegularExpression& saltos()
{
    static const QRegularExpression r(QStringLiteral("\r\n|\r|\n"));
    return r;
}

// Text cut into lines no wider than the width, `mide` giving each piece's
// width; CR, LF and CR LF break lines.
template <typename Medida>
QStringList envuelveCon(const QString& texto, const Medida& mide, double ancho)
{
    QStringList lineas;
    const double espacio = mide(QStringLiteral(" "));
    const QStringList parrafos = texto.contains(QLatin1Char('\r')) || texto.contains(QLatin1Char('\n'))
                                     ? texto.split(saltos())
                                     : QStringList{texto};
    for (const QString& parrafo : parrafos) {
        QString linea;
        double anchoLinea = 0;
        for (QString palabra : parrafo.split(' ', Qt::SkipEmptyParts)) {
            const double anchoPalabra = mide(palabra);
            const QString propuesta = linea.isEmpty() ? palabra : linea + QLatin1Char(' ') + palabra;
            // Words measured one by one add up to the line's width; only a
            // line that ends close to the edge is measured whole.
            double anchoPropuesta = linea.isEmpty() ? anchoPalabra : anchoLinea + espacio + anchoPalabra;
            if (std::abs(anchoPropuesta - ancho) < 4)
                anchoPropuesta = mide(propuesta);
            if (anchoPropuesta <= ancho) {
                linea = propuesta;
                anchoLinea = anchoPropuesta;
                continue;
            }
            if (!linea.isEmpty())
                lineas << linea;
            // A word wider than the column is split where it must be: after
            // the last slash, hyphen, stop or comma that fits ("SOP/DGO/0457/"
            // and "2026"), else after the last letter that fits.
            double anchoResto = anchoPalabra;
            while (anchoResto > ancho && palabra.size() > 1) {
                int n = int(palabra.size()) - 1;
                while (n > 1 && mide(palabra.left(n)) > ancho)
                    --n;
                for (int i = n; i > 1; --i)
                    if (QStringLiteral("/-.,").contains(palabra.at(i - 1))) {
                        n = i;
                        break;
                    }
                lineas << palabra.left(n);
                palabra = palabra.mid(n);
                anchoResto = mide(palabra);
            }
            linea = palabra;
            anchoLinea = anchoResto;
        }
        lineas << linea;
    }
    return lineas;
}

// What stays fixed while a report is laid out: the template, the data in
// their order, the page and the columns.
struct Disposicion {
    Plantilla p;
    Datos datos;
    Seleccion s;
    QDateTime momento;
    // The texts shaped so far: measured and drawn with the same shaping.
    mutable Formas formas;
    Hoja hoja;
    double ancho = 0;
    double limite = 0;
    QVector<QRectF> columnas;
    QVector<int> indices;
    int indiceGrupo = -1;
    QVector<int> orden;  // the data's rows in the order they are laid out
    // The lines of the cells that had to be measured, by column and text.
    mutable Guardados<QStringList> lineas{0};

    int filas() const { return int(orden.size()); }
    const QVariantList& fila(int paso) const { return datos.filas.filas()[orden[paso]]; }
};

// Where the layout stands between two steps. A step lays out one row; the
// step after the last row lays out the closing lines.
struct Estado {
    int paso = 0;
    int pagina = -1;  // the page open, -1 before the first
    QString grupo;
    int inicioGrupo = 0;  // the step of the group's first row
    QVector<double> sumasGrupo;
    QVector<double> sumasTotal;
    double y = 0;
    double inicioCuerpo = 0;
};

// One run of the layout from a state. Without a page to fill it only
// measures; with one it builds the elements of one page and drops the rest.
class Corrida {
public:
    Corrida(const Disposicion& d, Estado e, Pagina* destino = nullptr, int objetivo = -1)
        : d_(d), e_(std::move(e)), destino_(destino), objetivo_(objetivo)
    {
        if (e_.sumasGrupo.isEmpty()) {
            e_.sumasGrupo.fill(0.0, d_.p.columnas.size());
            e_.sumasTotal.fill(0.0, d_.p.columnas.size());
        }
    }

    const Estado& estado() const { return e_; }
    bool terminada() const { return e_.paso > d_.filas(); }
    // Called with the state at the start of the step in which a page opens.
    void alAbrirPagina(std::function<void(const Estado&)> f) { alAbrir_ = std::move(f); }

    void paso()
    {
        inicio_ = e_;
        if (e_.pagina < 0)
            nuevaPagina();
        if (e_.paso < d_.filas())
            renglonDeDatos(e_.paso);
        else
            cierre();
        ++e_.paso;
    }

private:
    bool emite() const { return destino_ && e_.pagina == objetivo_; }
    bool paginaVacia() const { return e_.y <= e_.inicioCuerpo; }
    double altoGrupo() const { return d_.p.hayGrupo ? altoLinea(Estilo::Grupo) + 2 * kRellenoVertical : 0; }

    void texto(const QRectF& caja, const QString& t, Estilo e, Qt::Alignment a)
    {
        destino_->elementos << Elemento{Elemento::Tipo::Texto, caja, t, e, a, d_.formas.forma(e, t)};
    }
    void linea(double x1, double y, double x2)
    {
        destino_->elementos << Elemento{
            Elemento::Tipo::Linea, QRectF(QPointF(x1, y), QPointF(x2, y)), {}, Estilo::Fila, {}};
    }

    // One line that fits the width: a text that fits is kept (and shaped
    // once, for its width and its drawing), a longer one cut with "…".
    QString recorta(const QString& t, Estilo e, double ancho) const
    {
        QString plano = t;
        if (plano.contains(QLatin1Char('\r')) || plano.contains(QLatin1Char('\n')))
            plano.replace(saltos(), QStringLiteral(" "));
        if (d_.formas.ancho(e, plano) <= ancho)
            return plano;
        return metricas(e).elidedText(plano, Qt::ElideRight, ancho);
    }

    QStringList envuelveFila(const QString& t, double ancho) const
    {
        return envuelveCon(
            t, [this](const QString& pieza) { return d_.formas.ancho(Estilo::Fila, pieza); }, ancho);
    }

    QString valorParametroTexto(int numero) const
    {
        const ParametroPlantilla* par = d_.p.parametro(numero);
        if (!par || numero > d_.s.parametros.size())
            return {};
        return formatea(valorParametro(d_.p, d_.s, numero), par->tipo, par->formato);
    }

    // {Campo} from the row, {@cuenta}, {@1}..{@3}.
    QString expande(const QString& plantilla, const QVariantList& fila, int cuenta) const
    {
        return sustituye(plantilla, [&](const QString& clave) -> std::optional<QString> {
            if (clave.compare(QLatin1String("@cuenta"), Qt::CaseInsensitive) == 0)
                return QString::number(cuenta);
            if (clave.size() == 2 && clave[0] == '@' && clave[1] >= '1' && clave[1] <= '3')
                return valorParametroTexto(clave[1].digitValue());
            const int i = d_.datos.filas.indiceCampo(clave);
            if (i < 0 || fila.isEmpty())
                return std::nullopt;
            for (const Columna& c : d_.p.columnas)
                if (c.campo.compare(clave, Qt::CaseInsensitive) == 0)
                    return formatea(fila.value(i), c.tipo, c.formato);
            return fila.value(i).toString();
        });
    }

    void nuevaPagina()
    {
        ++e_.pagina;
        if (alAbrir_)
            alAbrir_(inicio_);
        const double hFecha = altoLinea(Estilo::Fecha);
        const double hTitulo = altoLinea(Estilo::Titulo);
        const double hSub = d_.p.subtitulo.isEmpty() ? 0 : altoLinea(Estilo::Subtitulo);
        const double hEnc = altoLinea(Estilo::EncabezadoColumna) + 2 * kRellenoVertical;
        double y = kMargen;
        if (emite()) {
            texto(QRectF(kMargen, y, d_.ancho, hFecha), d_.momento.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                  Estilo::Fecha, Qt::AlignRight);
            texto(QRectF(kMargen, y + hFecha, d_.ancho, hTitulo), recorta(d_.p.titulo, Estilo::Titulo, d_.ancho),
                  Estilo::Titulo, Qt::AlignHCenter);
            if (!d_.p.subtitulo.isEmpty())
                texto(QRectF(kMargen, y + hFecha + hTitulo, d_.ancho, hSub),
                      recorta(expande(d_.p.subtitulo, {}, 0), Estilo::Subtitulo, d_.ancho), Estilo::Subtitulo,
                      Qt::AlignHCenter);
        }
        y += hFecha + hTitulo + hSub + kSeparacion;
        if (emite()) {
            destino_->elementos << Elemento{
                Elemento::Tipo::Banda, QRectF(kMargen, y, d_.ancho, hEnc), {}, Estilo::Fila, {}};
            for (int c = 0; c < d_.p.columnas.size(); ++c) {
                const QRectF col = d_.columnas[c];
                const double w = col.width() - 2 * kRelleno;
                texto(QRectF(col.x() + kRelleno, y + kRellenoVertical, w, altoLinea(Estilo::EncabezadoColumna)),
                      recorta(d_.p.columnas[c].titulo, Estilo::EncabezadoColumna, w), Estilo::EncabezadoColumna,
                      d_.p.columnas[c].alineacion);
            }
        }
        y += hEnc + kRellenoVertical;
        e_.y = e_.inicioCuerpo = y;
    }

    // The lines of a cell, whole: a text that does not fit its column's width
    // wraps, so that nothing of it is left out. A column of short values shows
    // its line breaks as blanks; one of long texts keeps them.
    QStringList lineasDeCelda(int c, QString valor) const
    {
        const double w = d_.columnas[c].width() - 2 * kRelleno;
        const bool ajuste = d_.p.columnas[c].ajuste;
        if (!ajuste && (valor.contains(QLatin1Char('\r')) || valor.contains(QLatin1Char('\n'))))
            valor.replace(saltos(), QStringLiteral(" "));
        // Most short values fit by far: known without shaping them.
        if (anchoHolgado(Estilo::Fila, valor) <= w && (!ajuste || seEnvuelveIgual(valor)))
            return {valor};
        // The rest is measured once for each text met in the column (a name,
        // a type, a subject that comes again).
        return d_.lineas.busca(c, valor, [&] {
            if (!ajuste && d_.formas.ancho(Estilo::Fila, valor) <= w)
                return QStringList{valor};
            return envuelveFila(valor, w);
        });
    }

    // A text that wrapping would write as it stands on one line: words one
    // blank apart, no line break.
    static bool seEnvuelveIgual(const QString& t)
    {
        return !t.startsWith(QLatin1Char(' ')) && !t.endsWith(QLatin1Char(' ')) && !t.contains(QLatin1String("  ")) &&
               !t.contains(QLatin1Char('\r')) && !t.contains(QLatin1Char('\n'));
    }

    QString valorDeCelda(const QVariantList& fila, int c) const
    {
        const Columna& col = d_.p.columnas[c];
        return formatea(fila.value(d_.indices[c]), col.tipo, col.formato);
    }

    QVector<QStringList> celdas(const QVariantList& fila) const
    {
        QVector<QStringList> resultado;
        resultado.reserve(d_.p.columnas.size());
        for (int c = 0; c < d_.p.columnas.size(); ++c)
            resultado << lineasDeCelda(c, valorDeCelda(fila, c));
        return resultado;
    }

    // What the row's key cells show on a page the row goes on: each whole,
    // the first followed by "(continúa)". Empty for the other columns.
    QVector<QStringList> clavesQueSiguen(const QVariantList& fila) const
    {
        QVector<QStringList> resultado(d_.p.columnas.size());
        bool primera = true;
        for (int c = 0; c < d_.p.columnas.size(); ++c)
            if (d_.p.columnas[c].clave) {
                resultado[c] = lineasDeCelda(c, valorDeCelda(fila, c) + (primera ? kContinua : QString()));
                primera = false;
            }
        return resultado;
    }

    static int lineasDe(const QVector<QStringList>& contenido, qsizetype minimo = 1)
    {
        qsizetype lineas = minimo;
        for (const QStringList& c : contenido)
            lineas = std::max(lineas, c.size());
        return int(lineas);
    }

    static double altoDe(int lineas) { return double(lineas) * altoLinea(Estilo::Fila) + 2 * kRellenoVertical; }

    // The lines of a row that fit in what is left of the page.
    int lineasQueCaben() const
    {
        return int(std::floor((d_.limite - e_.y - 2 * kRellenoVertical) / altoLinea(Estilo::Fila)));
    }

    // A row goes where it fits; a taller one starts here and goes on over the
    // next pages, unless too few of its lines would stand on one side of a
    // break: then it starts on the next page.
    void renglonDeDatos(int paso)
    {
        const QVariantList& fila = d_.fila(paso);
        // Each row is laid out once: its height and its lines come from the same cells.
        const QVector<QStringList> contenido = celdas(fila);
        const int lineas = lineasDe(contenido);
        if (d_.p.hayGrupo) {
            const QString clave = fila.value(d_.indiceGrupo).toString();
            if (paso == 0 || clave != e_.grupo) {
                if (paso > 0)
                    pie(d_.p.grupo.pie, d_.fila(e_.inicioGrupo), paso - e_.inicioGrupo, e_.sumasGrupo);
                e_.grupo = clave;
                e_.inicioGrupo = paso;
                e_.sumasGrupo.fill(0.0);
                // The heading stays with the first lines of its group.
                if (e_.y + altoGrupo() + altoDe(std::min(lineas, kLineasJuntas)) > d_.limite && !paginaVacia())
                    nuevaPagina();
                encabezadoDeGrupo(fila, false);
            }
        }
        bool fresca = paginaVacia();
        // Made when the row first goes on to another page.
        QVector<QStringList> claves;
        for (int desde = 0; desde < lineas;) {
            const int resto = lineas - desde;
            const int caben = lineasQueCaben();
            int aqui = resto <= caben ? resto : std::min(caben, resto - kLineasJuntas);
            if (resto > caben && aqui < kLineasJuntas)
                aqui = fresca ? std::max(1, caben) : 0;
            if (aqui > 0) {
                if (desde == 0) {
                    renglon(contenido, desde, aqui);
                } else {
                    if (claves.isEmpty())
                        claves = clavesQueSiguen(fila);
                    // The key's lines, as far as the page holds them, even where the rest of the row is shorter.
                    renglon(contenido, desde, aqui, &claves, std::max(aqui, std::min(lineasDe(claves, 0), caben)));
                }
                desde += aqui;
            }
            if (desde < lineas) {
                nuevaPagina();
                if (d_.p.hayGrupo)
                    encabezadoDeGrupo(d_.fila(e_.inicioGrupo), true);
                fresca = true;
            }
        }
        for (int c = 0; c < d_.p.columnas.size(); ++c) {
            if (!d_.p.columnas[c].suma)
                continue;
            const double v = comoNumero(fila.value(d_.indices[c])).value_or(0.0);
            e_.sumasGrupo[c] += v;
            e_.sumasTotal[c] += v;
        }
    }

    void cierre()
    {
        const int n = d_.filas();
        if (d_.p.hayGrupo && n > 0)
            pie(d_.p.grupo.pie, d_.fila(e_.inicioGrupo), n - e_.inicioGrupo, e_.sumasGrupo);
        if (n == 0) {
            if (emite())
                texto(QRectF(kMargen, e_.y, d_.ancho, altoLinea(Estilo::Fila)),
                      QStringLiteral("No hay información que mostrar."), Estilo::Fila, Qt::AlignLeft);
            e_.y += altoLinea(Estilo::Fila) + kSeparacion;
        }
        if (!d_.p.total.isEmpty())
            pie(d_.p.total, n == 0 ? QVariantList() : d_.fila(0), n, e_.sumasTotal);
    }

    // Lines desde to desde + cuantas - 1 of each cell, `alto` lines high; with
    // `claves`, a later part of the row: its key cells show what they hold
    // instead, as many lines as fit.
    void renglon(const QVector<QStringList>& contenido, int desde, int cuantas,
                 const QVector<QStringList>* claves = nullptr, int alto = 0)
    {
        alto = std::max(alto, cuantas);
        const double h = altoLinea(Estilo::Fila);
        if (emite())
            for (int c = 0; c < contenido.size(); ++c) {
                const QRectF col = d_.columnas[c];
                const bool clave = claves && d_.p.columnas[c].clave;
                const QStringList& lineas = clave ? (*claves)[c] : contenido[c];
                const int primera = clave ? 0 : desde;
                const int ultima = std::min(int(lineas.size()), primera + (clave ? alto : cuantas));
                for (int i = primera; i < ultima; ++i)
                    texto(QRectF(col.x() + kRelleno, e_.y + kRellenoVertical + (i - primera) * h,
                                 col.width() - 2 * kRelleno, h),
                          lineas[i], Estilo::Fila, d_.p.columnas[c].alineacion);
            }
        e_.y += altoDe(alto);
    }

    void encabezadoDeGrupo(const QVariantList& fila, bool continua)
    {
        if (emite()) {
            QString t = expande(d_.p.grupo.encabezado.isEmpty() ? QStringLiteral("{%1}").arg(d_.p.grupo.campo)
                                                                : d_.p.grupo.encabezado,
                                fila, 0);
            if (continua)
                t += kContinua;
            texto(QRectF(kMargen, e_.y + kRellenoVertical, d_.ancho, altoLinea(Estilo::Grupo)),
                  recorta(t, Estilo::Grupo, d_.ancho), Estilo::Grupo, Qt::AlignLeft);
        }
        e_.y += altoGrupo();
        if (emite())
            linea(kMargen, e_.y, kMargen + d_.ancho);
    }

    // A closing line: its text on the left, the sums under their columns.
    void pie(const QString& plantilla, const QVariantList& fila, int cuenta, const QVector<double>& sumas)
    {
        bool haySumas = false;
        double finTexto = kMargen + d_.ancho;
        for (int c = d_.p.columnas.size() - 1; c >= 0; --c)
            if (d_.p.columnas[c].suma) {
                haySumas = true;
                finTexto = d_.columnas[c].x();
            }
        if (plantilla.isEmpty() && !haySumas)
            return;
        const double h = altoLinea(Estilo::Grupo) + 2 * kRellenoVertical;
        if (e_.y + h > d_.limite)
            nuevaPagina();
        if (emite()) {
            linea(kMargen, e_.y, kMargen + d_.ancho);
            const double yTexto = e_.y + kRellenoVertical;
            if (!plantilla.isEmpty() && finTexto - kMargen > 2 * kRelleno)
                texto(QRectF(kMargen + kRelleno, yTexto, finTexto - kMargen - 2 * kRelleno, altoLinea(Estilo::Grupo)),
                      recorta(expande(plantilla, fila, cuenta), Estilo::Grupo, finTexto - kMargen - 2 * kRelleno),
                      Estilo::Grupo, Qt::AlignLeft);
            for (int c = 0; c < d_.p.columnas.size(); ++c) {
                if (!d_.p.columnas[c].suma)
                    continue;
                const QRectF col = d_.columnas[c];
                const double w = col.width() - 2 * kRelleno;
                texto(QRectF(col.x() + kRelleno, yTexto, w, altoLinea(Estilo::Grupo)),
                      recorta(formatea(sumas[c], TipoValor::Numero, d_.p.columnas[c].formato), Estilo::Grupo, w),
                      Estilo::Grupo, d_.p.columnas[c].alineacion);
            }
        }
        e_.y += h + kSeparacion / 2;
    }

    const Disposicion& d_;
    Estado e_;
    Estado inicio_;
    Pagina* destino_;
    int objetivo_;
    std::function<void(const Estado&)> alAbrir_;
};

int indiceDe(const Disposicion& d, const QString& campo)
{
    // A result without any field (an empty call) has no rows to show either.
    if (d.datos.filas.numCampos() == 0)
        return -1;
    const int i = d.datos.filas.indiceCampo(campo);
    if (i < 0)
        throw Error(ErrorCampo,
                    QStringLiteral("El campo %1 no existe en los datos del reporte %2.").arg(campo, d.p.archivo));
    return i;
}

// Rows gathered by group, a slice at a time: each group numbered in the order
// it first appears, then the rows of each group together, each keeping its
// order. A heading is never repeated for rows that came apart.
class Agrupacion {
public:
    // Numbers up to `cuantas` more rows; true once every row is.
    bool agrupa(const QVector<QVariantList>& filas, int indiceGrupo, int cuantas)
    {
        const int hasta = int(std::min<qsizetype>(filas.size(), grupoDe_.size() + cuantas));
        grupoDe_.reserve(filas.size());
        for (int i = int(grupoDe_.size()); i < hasta; ++i) {
            const QString clave = filas[i].value(indiceGrupo).toString();
            auto g = numeroDeGrupo_.constFind(clave);
            if (g == numeroDeGrupo_.cend())
                g = numeroDeGrupo_.insert(clave, int(numeroDeGrupo_.size()));
            grupoDe_ << g.value();
        }
        return grupoDe_.size() == filas.size();
    }
    int agrupadas() const { return int(grupoDe_.size()); }

    // The rows in their order, once every one is numbered.
    QVector<int> orden() const
    {
        QVector<int> inicio(numeroDeGrupo_.size() + 1, 0);
        for (const int g : grupoDe_)
            ++inicio[g + 1];
        std::partial_sum(inicio.begin(), inicio.end(), inicio.begin());
        QVector<int> orden(grupoDe_.size());
        for (int i = 0; i < grupoDe_.size(); ++i)
            orden[inicio[grupoDe_[i]]++] = i;
        return orden;
    }

private:
    QHash<QString, int> numeroDeGrupo_;
    QVector<int> grupoDe_;
};

// Rows numbered by group in one step of a count: a few milliseconds' work.
constexpr int kFilasPorAgrupacion = 1000;

}  // namespace

class Composicion::Maquetador {
public:
    Maquetador(Plantilla p, Datos datos, Seleccion s, const QDateTime& momento)
        : d{std::move(p), std::move(datos), std::move(s), momento, {}, {}, 0, 0, {}, {}, -1, {}}
    {
        d.hoja.titulo = d.p.titulo;
        d.hoja.papel = d.p.papel;
        d.hoja.orientacion = d.p.orientacion;
        const QSizeF puntos = QPageSize(d.p.papel).size(QPageSize::Point);
        d.hoja.tamano = QSizeF(puntos.width(), puntos.height()) * (UnidadesPorPulgada / 72.0);
        if (d.p.orientacion == QPageLayout::Landscape)
            d.hoja.tamano.transpose();
        d.ancho = d.hoja.tamano.width() - 2 * kMargen;
        d.limite = d.hoja.tamano.height() - kMargen - altoLinea(Estilo::Pie) - kSeparacion;
        double total = 0;
        for (const Columna& c : d.p.columnas)
            total += c.ancho;
        double x = kMargen;
        for (const Columna& c : d.p.columnas) {
            const double w = d.ancho * c.ancho / total;
            d.columnas << QRectF(x, 0, w, 0);
            x += w;
            d.indices << indiceDe(d, c.campo);
        }
        d.indiceGrupo = d.p.hayGrupo ? indiceDe(d, d.p.grupo.campo) : -1;
        d.lineas = Guardados<QStringList>(int(d.p.columnas.size()));
        empiezaConteo();
        if (d.indiceGrupo >= 0 && !d.s.porGrupo) {
            // Every row is read here; they are gathered in the count's first steps.
            while (d.datos.leeTramo() > 0) {}
            agrupacion.emplace();
        } else {
            tomaFilas();
        }
    }

    // The rows read after those already in order. When rows said to come by
    // group bring back a group, the rest are read and all of them gathered in
    // the steps that follow; the pages known meanwhile stay as they are.
    void tomaFilas()
    {
        const QVector<QVariantList>& filas = d.datos.filas.filas();
        for (int i = int(d.orden.size()); i < filas.size(); ++i) {
            if (d.indiceGrupo >= 0) {
                const QString clave = filas[i].value(d.indiceGrupo).toString();
                if (i == 0 || clave != ultimoGrupo) {
                    if (grupos.contains(clave)) {
                        agrupacion.emplace();
                        return;
                    }
                    grupos.insert(clave);
                    ultimoGrupo = clave;
                }
            }
            d.orden << i;
        }
    }

    // One step of the gathering: the next chunk read while rows remain, then
    // the next rows numbered; once all are, the count begins from the first
    // row, again when pages had been counted.
    void agrupa()
    {
        if (!d.datos.completos()) {
            d.datos.leeTramo();
            return;
        }
        if (!agrupacion->agrupa(d.datos.filas.filas(), d.indiceGrupo, kFilasPorAgrupacion))
            return;
        d.orden = agrupacion->orden();
        agrupacion.reset();
        if (conteo->estado().paso > 0)
            ++reinicios;
        empiezaConteo();
    }

    // One step of the count: the next row laid out (or the closing lines),
    // or, when the passing waits for rows, the next chunk read, or a slice of
    // the gathering.
    void avanza()
    {
        if (agrupacion) {
            agrupa();
        } else if (conteo->estado().paso >= d.filas() && !d.datos.completos()) {
            // The closing lines wait for the last row.
            d.datos.leeTramo();
            tomaFilas();
        } else {
            conteo->paso();
        }
    }

    void empiezaConteo()
    {
        comienzos.clear();
        conteo.emplace(d, Estado{});
        conteo->alAbrirPagina([this](const Estado& e) { comienzos << e; });
    }

    Disposicion d;
    std::optional<Corrida> conteo;
    QVector<Estado> comienzos;  // for each page, the state of the step in which it opens
    QSet<QString> grupos;       // the groups met so far, while the rows are read
    QString ultimoGrupo;
    std::optional<Agrupacion> agrupacion;  // while the rows are gathered by group
    int reinicios = 0;
};

Composicion::Composicion(Plantilla p, Datos datos, Seleccion s, const QDateTime& momento)
    : m_(std::make_unique<Maquetador>(std::move(p), std::move(datos), std::move(s), momento))
{
}

Composicion::Composicion(Plantilla p, db::Recordset datos, Seleccion s, const QDateTime& momento)
    : Composicion(std::move(p), Datos{std::move(datos), nullptr}, std::move(s), momento)
{
}

Composicion::~Composicion()
{
    // A long report's rows take a while to free: they go on the memory's
    // thread, their read closed here first, on the connection's own thread.
    m_->d.datos.resto.reset();
    memoria::suelta(std::make_tuple(std::move(m_->d.datos.filas).filas(), std::move(m_->d.orden),
                                    std::move(m_->comienzos), std::move(m_->grupos), std::move(m_->agrupacion)));
}

const Hoja& Composicion::hoja() const
{
    return m_->d.hoja;
}

bool Composicion::completa() const
{
    return m_->conteo->terminada();
}

int Composicion::paginasConocidas() const
{
    const int abiertas = int(m_->comienzos.size());
    return completa() ? abiertas : std::max(0, abiertas - 1);
}

int Composicion::filasContadas() const
{
    if (m_->agrupacion)
        return m_->agrupacion->agrupadas();
    return std::min(m_->conteo->estado().paso, m_->d.filas());
}

bool Composicion::agrupando() const
{
    return m_->agrupacion.has_value();
}

int Composicion::totalFilas() const
{
    return int(m_->d.datos.filas.cuenta());
}

bool Composicion::datosCompletos() const
{
    return m_->d.datos.completos();
}

int Composicion::reinicios() const
{
    return m_->reinicios;
}

bool Composicion::cuenta(int paginas)
{
    const int objetivo = paginasConocidas() + paginas;
    while (!completa() && paginasConocidas() < objetivo)
        m_->avanza();
    return completa();
}

bool Composicion::cuentaDurante(std::chrono::milliseconds tiempo, int paginas)
{
    const auto hasta = std::chrono::steady_clock::now() + tiempo;
    while (!completa() && paginasConocidas() < paginas) {
        m_->avanza();
        if (std::chrono::steady_clock::now() >= hasta)
            break;
    }
    return completa();
}

Pagina Composicion::pagina(int i) const
{
    Pagina p;
    if (i < 0 || i >= paginasConocidas())
        return p;
    Corrida corrida(m_->d, m_->comienzos[i], &p, i);
    while (!corrida.terminada() && corrida.estado().pagina <= i)
        corrida.paso();
    const Hoja& h = m_->d.hoja;
    const double alto = altoLinea(Estilo::Pie);
    const double y = h.tamano.height() - kMargen - alto;
    const double ancho = h.tamano.width() - 2 * kMargen;
    p.elementos << Elemento{
        Elemento::Tipo::Linea,
        QRectF(QPointF(kMargen, y - kSeparacion / 2), QPointF(kMargen + ancho, y - kSeparacion / 2)),
        {},
        Estilo::Pie,
        {}};
    const QString numero = completa() ? QStringLiteral("Página %1 de %2").arg(i + 1).arg(paginasConocidas())
                                      : QStringLiteral("Página %1").arg(i + 1);
    p.elementos << Elemento{Elemento::Tipo::Texto, QRectF(kMargen, y, ancho, alto),        numero, Estilo::Pie,
                            Qt::AlignRight,        m_->d.formas.forma(Estilo::Pie, numero)};
    return p;
}

Documento Composicion::documento()
{
    while (!cuenta(1000)) {}
    Documento d;
    static_cast<Hoja&>(d) = hoja();
    for (int i = 0; i < paginasConocidas(); ++i)
        d.paginas << pagina(i);
    return d;
}

Documento compone(const Plantilla& p, const db::Recordset& datos, const Seleccion& s, const QDateTime& momento)
{
    return Composicion(p, datos, s, momento).documento();
}

}  // namespace reportes
