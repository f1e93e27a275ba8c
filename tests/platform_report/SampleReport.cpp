// Writes the sample listing and certificate as PDF files and screen PNGs into the
// folder given as the argument, so a person can look at them (see sample.sh).
#include "ReportOutput.h"
#include "SampleReports.h"
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <cstdio>

using namespace vorel::report;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));   // the users' separators
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    try {
        auto rows = sample::measurementRows(120);
        Report listing;
        sample::buildListing(listing, *rows, QStringLiteral("Listagem Aferição Temperatura Veicular"));
        const ReportDocument listingDoc = listing.generate();
        writePdf(listingDoc, out + "/listing.pdf");
        renderPageImage(listingDoc, 0, 1.0).save(out + "/listing-screen-1.png");

        auto row = sample::certificateRow();
        Report certificate;
        sample::buildCertificate(certificate, *row);
        certificate.element<ReportLabel>("pplblNomeUsuario").caption = QStringLiteral("vorel_operador");
        const ReportDocument certificateDoc = certificate.generate();
        writePdf(certificateDoc, out + "/certificate.pdf");
        renderPageImage(certificateDoc, 0, 1.0).save(out + "/certificate-screen.png");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("written to %s\n", qPrintable(out));
    return 0;
}
