#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Validation of SOAP envelopes with xmllint against the schemas a WSDL
// document carries: the schemas are written to files that import one
// another, under a SOAP 1.1 envelope schema whose Body takes only elements
// those schemas declare (strict).
class SchemaSet {
public:
    explicit SchemaSet(const QByteArray& wsdl);
    // Empty when xmllint accepts the document; else what it said.
    QString validate(const QByteArray& document) const;
    bool compiled() const { return compileError_.isEmpty(); }
    const QString& compileError() const { return compileError_; }

private:
    QTemporaryDir dir_;
    QString driver_;
    QString compileError_;
};
