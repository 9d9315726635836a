#pragma once
#include <QDateTime>
#include <QGroupBox>

class QLabel;
class QLineEdit;
class QTextEdit;

// The read-only panel of how a matter was routed: dates, due-date notice,
// instruction, priority, the official and the indication.
class DatosAcuerdo : public QGroupBox {
    Q_OBJECT
public:
    explicit DatosAcuerdo(QWidget* padre = nullptr);

    // Loads and shows the matter's routing, then raises AlDesplegarDatosAcuerdo.
    // A matter that is not found leaves the panel empty and raises nothing.
    // Throws db::Error when the database fails.
    void ConsultaDatosAcuerdo(const QString& pFolio, const QString& pAnio);
    // The panel keeps showing the last matter until the next load.
    void LimpiaControles() {}

    // The routing date in the general date form.
    QString FechaDeAcuerdo() const;
    QDateTime ValorFechaDeAcuerdo() const { return fechaDeAcuerdo_; }
    QString CveEstatusSegui() const { return cveEstatusSegui_; }
    void setCveEstatusSegui(const QString& estatus) { cveEstatusSegui_ = estatus; }
    // Always two characters.
    QString TurnadoAlSec() const { return turnadoAlSec_; }
    // Always one character.
    QString CveInstruccionAsunto() const { return cveInstruccionAsunto_; }
    QString CveArea() const { return cveArea_; }
    QString NombreFuncionario() const;
    QString DescripCargo() const;
    QString NombreArea() const;
    QString NombreDependencia() const;
    QString Domicilio() const;
    QString Telefono() const;
    QString InstruccionAsunto() const;
    QString PrioridadAsunto() const;
    QString Indicacion() const;

    static const QColor kColorVigente;
    static const QColor kColorVencido;

signals:
    void AlDesplegarDatosAcuerdo();

private:
    QLabel* valor(const char* nombre);
    void muestraVencimiento(const QDateTime& vencimiento);
    void muestraFuncionario(const QString& cveFuncionario);
    void limpia();

    QLabel* LblFechaEnvioALaQEM;
    QLabel* LblFechaVencimiento;
    QLineEdit* TxtEstablecerFechaVen;
    QLabel* LblFechaEntregaFisica;
    QLabel* LblInstruccionAsunto;
    QLabel* LblPrioridadAsunto;
    QLabel* LblFuncionario;
    QLabel* LblCargo;
    QLabel* LblArea;
    QLabel* LblDependencia;
    QLabel* LblDomicilio;
    QLabel* LblTelefono;
    QTextEdit* TxtIndicacion;
    QLabel* LblMensajeFechaVen;

    QDateTime fechaDeAcuerdo_;
    QString cveEstatusSegui_;
    QString turnadoAlSec_ = QStringLiteral("  ");
    QString cveInstruccionAsunto_ = QStringLiteral(" ");
    QString cveArea_;
};
