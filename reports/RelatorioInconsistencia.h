#pragma once

namespace vorel::report {
class Report;
}

// The printed list of accounting inconsistencies (positions in millimetres): title,
// company and period lines, column titles between two rules; one row per
// inconsistency with the whole description wrapped; footer with product line, print
// date and page number. The caller gives the pipeline and fills pplbEmpresa and
// pplbPeriodo before printing.
void desenhaRelatorioInconsistencia(vorel::report::Report& relatorio);
