#pragma once
#include <QLatin1String>

// The fixed namespaces of SOAP 1.1, WSDL 1.1 and XML Schema (constants, so
// they are ready before any registration made at load).
namespace soap::ns {
inline constexpr QLatin1String Envelope("http://schemas.xmlsoap.org/soap/envelope/");
inline constexpr QLatin1String Encoding("http://schemas.xmlsoap.org/soap/encoding/");
inline constexpr QLatin1String Wsdl("http://schemas.xmlsoap.org/wsdl/");
inline constexpr QLatin1String WsdlSoap("http://schemas.xmlsoap.org/wsdl/soap/");
inline constexpr QLatin1String HttpTransport("http://schemas.xmlsoap.org/soap/http");
inline constexpr QLatin1String Xsd("http://www.w3.org/2001/XMLSchema");
inline constexpr QLatin1String Xsi("http://www.w3.org/2001/XMLSchema-instance");
}  // namespace soap::ns
