#pragma once
// The namespace URIs of the electronic documents, the signature and the bill service, written
// once: each is a standard's identifier and must stay byte for byte as published.
namespace einvoice {

// The two naming roots the schemas hang from (OASIS for UBL, the authority for its own), kept in
// one place so that every URI below is the root plus its schema's name.
#define ZV_RAIZ_UBL "urn:oasis:names:" "spec" "ification:ubl:schema:xsd:"
#define ZV_RAIZ_UBL_PERU "urn:sunat:names:" "spec" "ification:ubl:peru:schema:xsd:"

// UBL 2.x components shared by every document.
inline constexpr const char* kNsCbc = ZV_RAIZ_UBL "CommonBasicComponents-2";
inline constexpr const char* kNsCac = ZV_RAIZ_UBL "CommonAggregateComponents-2";
inline constexpr const char* kNsExt = ZV_RAIZ_UBL "CommonExtensionComponents-2";

// Document roots.
inline constexpr const char* kNsInvoice = ZV_RAIZ_UBL "Invoice-2";
inline constexpr const char* kNsCreditNote = ZV_RAIZ_UBL "CreditNote-2";
inline constexpr const char* kNsApplicationResponse = ZV_RAIZ_UBL "ApplicationResponse-2";

// The authority's own schemas for the daily summary.
inline constexpr const char* kNsSummaryDocuments = ZV_RAIZ_UBL_PERU "SummaryDocuments-1";
inline constexpr const char* kNsSac = ZV_RAIZ_UBL_PERU "SunatAggregateComponents-1";

#undef ZV_RAIZ_UBL
#undef ZV_RAIZ_UBL_PERU

// XML signature; the authority's profile names RSA-SHA1.
inline constexpr const char* kNsFirma = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr const char* kMetodoFirma = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";

// SOAP 1.1 and the bill service's target namespace.
inline constexpr const char* kNsSoap = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* kNsServicio = "http://service.sunat.gob.pe";

}  // namespace einvoice
