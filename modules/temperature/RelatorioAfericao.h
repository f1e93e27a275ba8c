#pragma once
#include "db/Query.h"
#include "report/DataSetPipeline.h"
#include "report/Report.h"
#include <QStringList>

// The one-page certificate of a measurement, printed from the measurement list
// ("&Imprime") and by the command-line tool.

// Lays the certificate out on an empty report: A4 portrait, header with logo,
// title and the measurement's values, the observation as detail, below it the
// QR code with the text the database signed (ppQrAutenticidade and
// ppMemoAutenticidade, filled before printing), footer with user, print time
// and page. Fields are read from `dados` (not owned). The observation memo
// grows with its text, so a long one is never cut. A pipeline without rows
// gives no pages.
void MontaRelatorioAfericao(vorel::report::Report& relatorio, vorel::report::ReportPipeline& dados);

// The certificate's text for the QR code, signed by the database at its time
// (vorel.assina_certificado); the session must see the measurement.
QString AssinaturaCertificado(double idMedicao);

// "&Imprime" steps 3 to 5: Q_Relatorio takes the list query's current
// statement lines (with the values of the list's parameters it still names,
// such as a filter's), both optional sections off, the identifier section on,
// the company, scope index and identifier bound, and is opened. Database
// errors propagate. An identifier the list's statement no longer yields
// (another company picked, no longer the latest, filtered out) leaves
// Q_Relatorio empty.
void PreparaQ_Relatorio(TQuery& Q_Relatorio, const QStringList& instrucaoLista, double codigoEmpresa,
                        int escopo, double idMedicao, const TParams* parametrosLista = nullptr);

// The report components of one measurement list. Lives as long as its owner,
// so the logo is read from the database once and kept for later prints.
// Hand ppRelatorio to the preview (or writePdf) after Abre.
class TRelatorioAfericao {
public:
    TRelatorioAfericao();
    TRelatorioAfericao(const TRelatorioAfericao&) = delete;
    TRelatorioAfericao& operator=(const TRelatorioAfericao&) = delete;

    TQuery Q_Relatorio;
    vorel::report::DataSetPipeline PPL_Relatorio{&Q_Relatorio};
    vorel::report::Report ppRelatorio;

    // PreparaQ_Relatorio on Q_Relatorio; false when no row came back.
    bool Abre(const QStringList& instrucaoLista, double codigoEmpresa, int escopo, double idMedicao,
              const TParams* parametrosLista = nullptr);

    // Bound to the report: signs the text of Q_Relatorio's measurement for the
    // QR code, once per printing.
    void ppRelatorioBeforePrint(bool& imprime);

    // Bound to the header band: the current company's logo the first time
    // (ppLogoEmpresa's tag marks the attempt), the session user every time.
    void ppHeaderBand1BeforePrint(bool& imprime);
};
