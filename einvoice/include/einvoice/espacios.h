#pragma once
// The namespace URIs of the electronic documents, the signature and the bill service, written
// once: each is a standard's identifier and must stay byte for byte as published.
namespace einvoice {

// UBL 2.x components shared by every document.
inline constexpr const char* kNsCbc = "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2";
inline constexpr const char* kNsCac = "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2";
inline constexpr const char* kNsExt = "urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2";

// Document roots.
inline constexpr const char* kNsInvoice = "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2";
inline constexpr const char* kNsCreditNote = "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2";
inline constexpr const char* kNsApplicationResponse = "urn:oasis:names:specification:ubl:schema:xsd:ApplicationResponse-2";

// The authority's own schemas for the daily summary.
inline constexpr const char* kNsSummaryDocuments = "urn:sunat:names:specification:ubl:peru:schema:xsd:SummaryDocuments-1";
inline constexpr const char* kNsSac = "urn:sunat:names:specification:ubl:peru:schema:xsd:SunatAggregateComponents-1";

// XML signature; the authority's profile names RSA-SHA1.
inline constexpr const char* kNsFirma = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr const char* kMetodoFirma = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";

// SOAP 1.1 and the bill service's target namespace.
inline constexpr const char* kNsSoap = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* kNsServicio = "http://service.sunat.gob.pe";

}  // namespace einvoice
