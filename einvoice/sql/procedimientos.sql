-- Electronic invoicing: the rows of the Dalu writers and the send state of a document sent on its
-- own. Column sources: einvoice/README.md.
DELIMITER $$

-- The cooperative as issuer and the currency and unit of its documents (one row).
CREATE OR REPLACE VIEW dalu_emisor AS
  SELECT gen_parametro('gen01') AS emisor_ruc, gen_parametro('gen02') AS emisor_razsocial,
         gen_parametro('gen15') AS emisor_ciudad, gen_parametro('gen14') AS emisor_departamento,
         gen_parametro('gen16') AS emisor_distrito, gen_parametro('gen03') AS emisor_direcfiscal,
         gen_parametro('fac03') AS moneda, gen_parametro('fac07') AS undmedida $$

-- A document's lines as both writers read them. Values before tax are the taxed, exempt and
-- unaffected parts together (so value plus tax is the total); a line's affectation code follows
-- the part that carries its amount.
CREATE OR REPLACE VIEW dalu_lineas AS
  SELECT d.id_documento, d.id_registro, 1 AS item_cantidad,
         TRIM(CONCAT(TRIM(d.desc_concepto), ' ', TRIM(d.adicional_concepto))) AS item_descripcion,
         d.subtotal + d.exonerado + d.inafecto AS item_valorventa, d.impuesto AS item_igv, d.total AS item_total,
         CASE WHEN d.subtotal <> 0 OR d.impuesto <> 0 THEN '10' WHEN d.exonerado <> 0 THEN '20' ELSE '30' END
           AS item_tipoafectacion
    FROM ctb_docemitidos_det d $$

-- An invoice's rows, one per line in the order they were written, each repeating the header.
DROP PROCEDURE IF EXISTS dalu_factura_contado $$
CREATE PROCEDURE dalu_factura_contado(IN p_id_documento VARCHAR(10))
BEGIN
  SELECT c.serie AS factura_serie, c.correlativo AS factura_correlativo, c.fec_emision AS factura_fecemision,
         c.fecvenc AS factura_fecvencimiento, IFNULL(t.cod_sunat, '') AS factura_tcomprobante,
         e.moneda AS factura_moneda, e.emisor_ruc, e.emisor_razsocial, e.emisor_ciudad, e.emisor_departamento,
         e.emisor_distrito, e.emisor_direcfiscal, c.numruc AS cliente_numdocumento, c.razsocial AS cliente_razsocial,
         c.subtotal + c.total_exonerado + c.total_inafecto AS totales_valorventa, c.impuesto AS totales_igv,
         c.total AS totales_totalpagar, l.item_cantidad, e.undmedida AS item_undmedida, l.item_descripcion,
         l.item_valorventa, l.item_igv, l.item_total, l.item_valorventa AS item_precunit, l.item_tipoafectacion
    FROM ctb_docemitidos_cab c
    JOIN dalu_lineas l ON l.id_documento = c.id_documento
    CROSS JOIN dalu_emisor e
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
   WHERE c.id_documento = TRIM(p_id_documento)
   ORDER BY l.id_registro;
END $$

-- A credit note's rows. The affected document is the one the note names in id_docreferencia
-- (the cancelled document); the reason is a cancellation ("01") with the note's cancelling text.
-- The customer is identified by RUC ("6") when the note has one, else by DNI ("1").
DROP PROCEDURE IF EXISTS dalu_notacredito $$
CREATE PROCEDURE dalu_notacredito(IN p_id_documento VARCHAR(10))
BEGIN
  SELECT c.serie AS nc_serie, c.correlativo AS nc_correlativo, c.fec_emision AS nc_fecemision, e.moneda AS nc_moneda,
         IFNULL(r.serie, '') AS docafecto_serie, IFNULL(r.correlativo, '') AS docafecto_correlativo,
         IFNULL(rt.cod_sunat, '') AS docafecto_tipodocumento, '01' AS docafecto_motivo,
         TRIM(c.motv_anulacion) AS docafecto_descmotivo,
         e.emisor_ruc, e.emisor_razsocial, e.emisor_ciudad, e.emisor_departamento, e.emisor_distrito, e.emisor_direcfiscal,
         IF(TRIM(c.numruc) <> '', '6', '1') AS cliente_tdocumento,
         IF(TRIM(c.numruc) <> '', c.numruc, c.numdni) AS cliente_numdocumento, c.razsocial AS cliente_razsocial,
         c.subtotal + c.total_exonerado + c.total_inafecto AS totales_valorventa, c.impuesto AS totales_igv,
         c.total AS totales_totalpagar, l.item_cantidad, e.undmedida AS item_undmedida, l.item_descripcion,
         l.item_valorventa, l.item_igv, l.item_total AS item_precunit, l.item_tipoafectacion
    FROM ctb_docemitidos_cab c
    JOIN dalu_lineas l ON l.id_documento = c.id_documento
    CROSS JOIN dalu_emisor e
    LEFT JOIN ctb_docemitidos_cab r ON r.id_documento = c.id_docreferencia
    LEFT JOIN ctb_doctributario rt ON rt.id_doctrib = r.id_doctrib
   WHERE c.id_documento = TRIM(p_id_documento)
   ORDER BY l.id_registro;
END $$

-- One issued document as the cancellation screen reads it.
DROP PROCEDURE IF EXISTS dalu_obtener_datos_documento $$
CREATE PROCEDURE dalu_obtener_datos_documento(IN p_id_documento VARCHAR(10))
BEGIN
  SELECT c.estado, c.id_doctrib, IFNULL(t.descripcion, '') AS documento, c.serie, c.correlativo, c.fec_emision,
         c.total, c.razsocial, c.tipo_documento, c.id_documento
    FROM ctb_docemitidos_cab c
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
   WHERE c.id_documento = TRIM(p_id_documento);
END $$

-- 1 once the authority's receipt of a document is recorded: resp_sunat 1 with its signed XML
-- stored, which only the receipt's recording writes (a credit note starts with a copy of its
-- cancelled document's state, not with its file); 0 otherwise, null for no document.
DROP FUNCTION IF EXISTS dalu_constancia $$
CREATE FUNCTION dalu_constancia(p_id_documento VARCHAR(10)) RETURNS INT READS SQL DATA
RETURN (SELECT c.resp_sunat = 1 AND EXISTS (SELECT 1 FROM gen_archivos a WHERE a.id_documento = c.id_documento
                                               AND a.id_tipo = '04' AND a.descripcion = 'ARCHIVO XML FIRMADO Y ENVIADO')
          FROM ctb_docemitidos_cab c WHERE c.id_documento = TRIM(p_id_documento)) $$

-- A document's send state, with its series and number (the receipt must name them).
DROP PROCEDURE IF EXISTS dalu_estado_envio $$
CREATE PROCEDURE dalu_estado_envio(IN p_id_documento VARCHAR(10))
BEGIN
  DECLARE v_constancia INT DEFAULT dalu_constancia(p_id_documento);
  SELECT c.envio_sunat, c.resp_sunat, c.estado_sunat, c.serie, c.correlativo, v_constancia AS constancia
    FROM ctb_docemitidos_cab c
   WHERE c.id_documento = TRIM(p_id_documento);
END $$

-- The one writer of a single send's state. p_paso: 'E' the request is about to go out (sent,
-- answer unknown), 'F' the send failed for sure (never sent), 'R' the receipt with its code.
-- A document whose receipt is recorded is never written again. No transaction of its own, so
-- the receipt's recording joins the caller's with its stored file; the header is locked first,
-- so two workstations sending one document record one receipt.
DROP PROCEDURE IF EXISTS dalu_envio_estado $$
CREATE PROCEDURE dalu_envio_estado(IN p_id_documento VARCHAR(10), IN p_paso CHAR(1), IN p_codigo VARCHAR(10))
BEGIN
  DECLARE v_id VARCHAR(10) DEFAULT NULL;
  SELECT id_documento INTO v_id FROM ctb_docemitidos_cab WHERE id_documento = TRIM(p_id_documento) FOR UPDATE;
  IF v_id IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento no existe';
  END IF;
  IF dalu_constancia(v_id) = 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento ya tiene la constancia de recepción registrada';
  END IF;
  IF p_paso = 'E' THEN
    UPDATE ctb_docemitidos_cab SET envio_sunat = 1, resp_sunat = 0, estado_sunat = 'X' WHERE id_documento = v_id;
  ELSEIF p_paso = 'F' THEN
    UPDATE ctb_docemitidos_cab SET envio_sunat = 0, resp_sunat = 0, estado_sunat = 'X',
           feccarga = '1900-01-01', fecenvio = '1900-01-01'
     WHERE id_documento = v_id;
  ELSEIF p_paso = 'R' AND TRIM(p_codigo) <> '' AND TRIM(p_codigo) <> 'X' THEN
    UPDATE ctb_docemitidos_cab SET envio_sunat = 1, resp_sunat = 1, estado_sunat = TRIM(p_codigo),
           feccarga = fec_registro, fecenvio = fec_registro
     WHERE id_documento = v_id;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Estado de envío no válido';
  END IF;
END $$

-- ---------------------------------------------------------------- The offline issuer's files

-- A document's rows for the offline issuer's files, one per line in the order written (every line
-- whatever its estado: a credit note's lines are copies of the cancelled ones), each repeating
-- the header. Codes are the authority's catalogues: operation 0101 (domestic sale), establishment
-- 0000, tribute 1000 IGV VAT for a taxed line, 9997 EXO VAT exempt, 9998 INA FRE unaffected.
-- valunitario and mtovalorventaitem are the line's value without tax (quantity 1),
-- mtoprecioventaunitario its price with tax. A credit note that names its cancelled document in
-- id_docreferencia gets its glosa words from it (reason, code, series, number); an older note
-- carries them in its own glosa. docidentf_recept is the type's required number, "X" for none.
DROP PROCEDURE IF EXISTS fe_datos_facturacion $$
CREATE PROCEDURE fe_datos_facturacion(IN p_id_documento VARCHAR(10))
BEGIN
  DECLARE v_moneda VARCHAR(10) DEFAULT IFNULL(gen_parametro('fac03'), '');
  DECLARE v_umedida VARCHAR(10) DEFAULT IFNULL(gen_parametro('fac07'), '');
  DECLARE v_igv VARCHAR(10) DEFAULT FORMAT(IFNULL(gen_parametro_numero('set05'), 0), 2, 'en_US');
  SELECT IFNULL(t.cod_sunat, 'XX') AS codsunat_documento, IFNULL(t.descripcion, '') AS doc_emitir,
         c.envio_sunat AS enviado_sunat, c.id_documento, c.serie, c.correlativo, '0101' AS toperacion, c.fec_emision,
         IF(c.fecvenc <= '1900-01-01', c.fec_emision, c.fecvenc) AS fecvencim, '0000' AS codlocal,
         c.numruc, c.numdni, c.razsocial,
         IF(IFNULL(t.doc_requerido, '') IN ('R', 'D'), t.doc_requerido, 'X') AS docidentf_recept,
         v_moneda AS moneda, c.impuesto AS sumtributos, c.subtotal AS afecto, c.total,
         c.dscto_sinimp AS descuentos, 0 AS cargos, 0 AS anticipos, c.total AS total_venta,
         '2.1' AS ublversion, '2.0' AS custversion,
         IF(r.id_documento IS NOT NULL,
            CONCAT_WS('|', REPLACE(TRIM(c.motv_anulacion), '|', ' '), IFNULL(rt.cod_sunat, 'XX'), TRIM(r.serie), TRIM(r.correlativo)),
            c.glosa) AS glosa,
         d.id_registro, d.id_detorden, d.id_caja, d.id_control, v_umedida AS codumedida, d.id_concepto,
         d.desc_concepto, d.adicional_concepto, '-' AS codprodsunat,
         TRIM(CONCAT(TRIM(d.desc_concepto), ' ', TRIM(d.adicional_concepto))) AS descripcion,
         d.subtotal + d.exonerado + d.inafecto AS valunitario, d.impuesto,
         CASE d.tipo WHEN '10' THEN '1000' WHEN '20' THEN '9997' ELSE '9998' END AS codigv,
         d.impuesto AS monto_igv, d.subtotal + d.exonerado + d.inafecto AS bimponible,
         CASE d.tipo WHEN '10' THEN 'IGV' WHEN '20' THEN 'EXO' ELSE 'INA' END AS nomimpuesto,
         IF(d.tipo = '30', 'FRE', 'VAT') AS codimpuesto, d.tipo AS tipoafectacion,
         IF(d.tipo = '10', v_igv, '0.00') AS porcigv,
         '-' AS codtriisc, 0 AS mtoiscitem, 0 AS mtobaseiscitem, '-' AS nomtributoiscitem, '-' AS codtiptributoiscitem,
         '-' AS tipsisisc, 0 AS poriscitem,
         '-' AS codtriotro, 0 AS mtotriotroitem, 0 AS mtobasetriotroitem, '-' AS nomtributootroitem,
         '-' AS codtiptributootroitem, 0 AS portriotroitem,
         '-' AS codtriicbper, 0 AS mtotriicbperitem, '0' AS ctdbolsastriicbperitem, '-' AS nomtributoicbperitem,
         '-' AS codtiptributoicbperitem, '0.00' AS mtotriicbperunidad,
         d.subtotal + d.exonerado + d.inafecto AS mtovalorventaitem, d.total AS mtoprecioventaunitario,
         0 AS mtovalorreferencialunitario
    FROM ctb_docemitidos_cab c
    -- A line's affectation follows the part that carries its amount, as in dalu_lineas.
    JOIN (SELECT x.*, CASE WHEN x.subtotal <> 0 OR x.impuesto <> 0 THEN '10' WHEN x.exonerado <> 0 THEN '20' ELSE '30' END AS tipo
            FROM ctb_docemitidos_det x WHERE x.id_documento = TRIM(p_id_documento)) d ON d.id_documento = c.id_documento
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
    LEFT JOIN ctb_docemitidos_cab r ON r.id_documento = c.id_docreferencia AND t.cod_sunat = '07'
    LEFT JOIN ctb_doctributario rt ON rt.id_doctrib = r.id_doctrib
   WHERE c.id_documento = TRIM(p_id_documento)
   ORDER BY d.id_registro;
END $$

-- The board's list: the electronic vouchers (types of code 01, 03, 07) that have a number; a
-- cancelled one only when it was already handed over. numdoc is series-number, as the offline
-- issuer writes num_docu. Highest number first.
DROP PROCEDURE IF EXISTS fe_documentos_emitidos $$
CREATE PROCEDURE fe_documentos_emitidos()
BEGIN
  SELECT t.descripcion AS desc_documento, CONCAT(TRIM(c.serie), '-', TRIM(c.correlativo)) AS numdoc, c.fec_emision,
         c.numdni, c.numruc, c.razsocial, c.subtotal, c.impuesto, c.total, c.envio_sunat, c.estado_sunat AS est_enviado,
         c.feccarga, c.fecenvio, c.fecgen, c.id_documento, c.id_doctrib, t.cod_sunat AS codsunat
    FROM ctb_docemitidos_cab c
    JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
   WHERE t.cod_sunat IN ('01', '03', '07') AND c.correlativo <> '' AND (c.estado = 1 OR c.envio_sunat = 1)
   ORDER BY numdoc DESC, c.id_documento;
END $$

-- A document whose files were handed to the offline issuer.
DROP PROCEDURE IF EXISTS fe_marcar_enviado $$
CREATE PROCEDURE fe_marcar_enviado(IN p_id_documento VARCHAR(10))
BEGIN
  UPDATE ctb_docemitidos_cab SET envio_sunat = 1 WHERE id_documento = TRIM(p_id_documento);
END $$

-- The invoice a credit note names by series and number (an older note's glosa): only a document
-- of an invoice type; a valid one before a cancelled one.
DROP PROCEDURE IF EXISTS fe_factura_afectada $$
CREATE PROCEDURE fe_factura_afectada(IN p_serie VARCHAR(4), IN p_correlativo VARCHAR(8))
BEGIN
  SELECT c.id_documento
    FROM ctb_docemitidos_cab c
    JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
   WHERE c.serie = TRIM(p_serie) AND c.correlativo = TRIM(p_correlativo) AND t.cod_sunat = '01'
   ORDER BY c.estado DESC, c.id_documento
   LIMIT 1;
END $$

-- The offline issuer's three dates copied into a document, which is then handed over. Only these
-- four columns: the rest of the header stays as another workstation may have left it.
DROP PROCEDURE IF EXISTS fe_registrar_fechas_emisor $$
CREATE PROCEDURE fe_registrar_fechas_emisor(IN p_id_documento VARCHAR(10), IN p_feccarga DATE, IN p_fecenvio DATE,
                                            IN p_fecgen DATE)
BEGIN
  UPDATE ctb_docemitidos_cab SET feccarga = p_feccarga, fecenvio = p_fecenvio, fecgen = p_fecgen, envio_sunat = 1
   WHERE id_documento = TRIM(p_id_documento);
END $$

-- Daily summaries of sales receipts. A document is a candidate while it belongs to no summary
-- and its type is sent to the authority in the daily summary (envsunat and resumen_diario);
-- cancelled ones are included, the summary tells them apart.
DROP PROCEDURE IF EXISTS dalu_documentos_para_resumen_diario $$
CREATE PROCEDURE dalu_documentos_para_resumen_diario(IN p_fecha DATE)
BEGIN
  SELECT t.descripcion AS desc_documento, c.serie, c.correlativo AS numero, c.razsocial, c.total AS total_emitido,
         c.id_documento
    FROM ctb_docemitidos_cab c
    JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
   WHERE c.fec_emision = p_fecha AND c.id_resumencomp = '0000000000' AND c.correlativo <> ''
     AND t.envsunat = 1 AND t.resumen_diario = 1
   ORDER BY t.cod_sunat, c.serie, c.correlativo;
END $$

-- A summary's documents with what its XML needs. A customer without a RUC or DNI is written as
-- type "0" and "-"; a note names the document of its id_docreferencia.
DROP PROCEDURE IF EXISTS dalu_documentos_para_xml_resdiario $$
CREATE PROCEDURE dalu_documentos_para_xml_resdiario(IN p_id_resumen VARCHAR(10))
BEGIN
  DECLARE v_ruc VARCHAR(240) DEFAULT TRIM(gen_parametro('gen01'));
  DECLARE v_nombre VARCHAR(240) DEFAULT TRIM(gen_parametro('gen02'));
  SELECT c.id_documento, t.descripcion AS desc_documento, v_ruc AS emisor_ruc, v_nombre AS emisor_razsocial,
         t.cod_sunat AS tdocumento, c.serie, c.correlativo AS numero,
         CASE WHEN TRIM(c.numruc) <> '' THEN '6' WHEN TRIM(c.numdni) <> '' THEN '1' ELSE '0' END AS cliente_tdocumento,
         CASE WHEN TRIM(c.numruc) <> '' THEN TRIM(c.numruc) WHEN TRIM(c.numdni) <> '' THEN TRIM(c.numdni) ELSE '-' END
           AS cliente_numdocumento,
         c.estado, c.total AS importe_total, c.subtotal AS gravadas, c.total_exonerado AS exoneradas,
         c.total_inafecto AS inafecta, c.impuesto AS igv,
         IFNULL(rt.cod_sunat, '') AS tdocumento_ref, IFNULL(r.serie, '') AS serie_ref, IFNULL(r.correlativo, '') AS correlativo_ref
    FROM ctb_docemitidos_cab c
    JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
    LEFT JOIN ctb_docemitidos_cab r ON r.id_documento = c.id_docreferencia AND c.id_docreferencia <> '0000000000'
    LEFT JOIN ctb_doctributario rt ON rt.id_doctrib = r.id_doctrib
   WHERE c.id_resumencomp = TRIM(p_id_resumen) AND TRIM(p_id_resumen) <> '0000000000'
   ORDER BY t.cod_sunat, c.serie, c.correlativo;
END $$

-- The list screen's rows; the state as a word ("GENERADO" is what the screen tests).
DROP PROCEDURE IF EXISTS dalu_listado_resumen $$
CREATE PROCEDURE dalu_listado_resumen()
BEGIN
  SELECT r.id_resumen, r.fec_genera, r.hor_genera, ug.nombre_usuario AS user_genera, r.codigo_resumen,
         r.fec_envio, r.hor_envio, ue.nombre_usuario AS user_envia,
         CASE r.estado WHEN 0 THEN 'GENERADO' WHEN 1 THEN 'ENVIADO' WHEN 2 THEN 'ACEPTADO' WHEN 3 THEN 'RECHAZADO'
                       ELSE '' END AS estado,
         r.resp_sunat
    FROM dalu_resumendiario_cab r
    LEFT JOIN seg_usuarios ug ON ug.id_usuario = r.iduser_genera
    LEFT JOIN seg_usuarios ue ON ue.id_usuario = r.iduser_envia AND r.iduser_envia <> ''
   ORDER BY r.id_resumen;
END $$

-- Registers a summary of p_fecha with the documents of p_documentos (a JSON array of their ids)
-- that are still free candidates of that date, in one transaction: each is claimed by one
-- conditional update, so two workstations ticking the same document put it in one summary. No
-- claim leaves no header (and gives the counter back). Answers id_resumen ('' for none) and the
-- number claimed.
DROP PROCEDURE IF EXISTS dalu_registrar_resumen $$
CREATE PROCEDURE dalu_registrar_resumen(IN p_fecha DATE, IN p_hora VARCHAR(5), IN p_iduser VARCHAR(10),
                                        IN p_documentos LONGTEXT)
BEGIN
  DECLARE v_id VARCHAR(30);
  DECLARE v_reclamados INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  IF p_documentos IS NULL OR JSON_VALID(p_documentos) = 0 OR JSON_TYPE(p_documentos) <> 'ARRAY' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La lista de documentos del resumen no es válida';
  END IF;
  START TRANSACTION;
  -- The counter first: registrations take turns on it and on nothing else before the claims.
  CALL gen_nuevo_indice('DALU1', v_id);
  INSERT INTO dalu_resumendiario_cab (id_resumen, codigo_resumen, fec_genera, hor_genera, iduser_genera,
                                      fec_envio, hor_envio, iduser_envia, estado, resp_sunat)
  VALUES (v_id, '', p_fecha, LEFT(TRIM(p_hora), 5), TRIM(p_iduser), '1900-01-01', '', '', 0, '');
  UPDATE ctb_docemitidos_cab c
    JOIN JSON_TABLE(p_documentos, '$[*]' COLUMNS (id VARCHAR(10) PATH '$')) j ON c.id_documento = j.id
    JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
     SET c.id_resumencomp = v_id
   WHERE c.id_resumencomp = '0000000000' AND c.fec_emision = p_fecha AND c.correlativo <> ''
     AND t.envsunat = 1 AND t.resumen_diario = 1;
  SET v_reclamados = ROW_COUNT();
  IF v_reclamados < 1 THEN
    ROLLBACK;
    SELECT '' AS id_resumen, 0 AS reclamados;
  ELSE
    COMMIT;
    SELECT v_id AS id_resumen, v_reclamados AS reclamados;
  END IF;
END $$

-- A summary about to go out: estado 1 with the send's date, time and user, and its code, drawn
-- the first time and kept for every retry: "RC-", the documents' date and the next three-digit
-- sequence among the summaries of that date holding a code. The date's summaries are locked in
-- one scan before anything is read, so stations drawing codes for one date take turns. Only a
-- registered summary, or one sent without an answer, can go out. Answers codigo_resumen.
DROP PROCEDURE IF EXISTS dalu_resumen_enviando $$
CREATE PROCEDURE dalu_resumen_enviando(IN p_id_resumen VARCHAR(10), IN p_fecha DATE, IN p_hora VARCHAR(5),
                                       IN p_iduser VARCHAR(10))
BEGIN
  DECLARE v_fecha DATE DEFAULT NULL;
  DECLARE v_codigo VARCHAR(15);
  DECLARE v_estado INT;
  DECLARE v_n INT;
  DECLARE v_siguiente INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  SELECT fec_genera INTO v_fecha FROM dalu_resumendiario_cab WHERE id_resumen = TRIM(p_id_resumen);
  IF v_fecha IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El resumen no existe';
  END IF;
  START TRANSACTION;
  SELECT COUNT(*) INTO v_n FROM dalu_resumendiario_cab WHERE fec_genera = v_fecha FOR UPDATE;
  SELECT codigo_resumen, estado INTO v_codigo, v_estado FROM dalu_resumendiario_cab WHERE id_resumen = TRIM(p_id_resumen);
  IF v_estado NOT IN (0, 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Este Resumen no se puede enviar';
  END IF;
  IF v_codigo = '' THEN
    SELECT IFNULL(MAX(CAST(RIGHT(codigo_resumen, 3) AS UNSIGNED)), 0) + 1 INTO v_siguiente
      FROM dalu_resumendiario_cab WHERE fec_genera = v_fecha AND codigo_resumen <> '';
    IF v_siguiente > 999 THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Ya se enviaron 999 resúmenes de esa fecha de emisión: no se puede numerar otro';
    END IF;
    SET v_codigo = CONCAT('RC-', DATE_FORMAT(v_fecha, '%Y%m%d'), '-', LPAD(v_siguiente, 3, '0'));
  END IF;
  UPDATE dalu_resumendiario_cab
     SET codigo_resumen = v_codigo, estado = 1, fec_envio = p_fecha, hor_envio = LEFT(TRIM(p_hora), 5),
         iduser_envia = TRIM(p_iduser)
   WHERE id_resumen = TRIM(p_id_resumen);
  COMMIT;
  SELECT v_codigo AS codigo_resumen;
END $$

-- The rest of a send's state, one step each. p_paso: 'T' the ticket came (p_texto), 'F' the
-- request was refused or never delivered (back to registered, keeping the code), 'R' the status
-- is a rejection (estado 3, its documents released for a new summary), 'A' accepted (estado 2,
-- its documents marked sent on p_fecha). Each acts only on a summary sent and still without an
-- answer, the header locked first. No transaction of its own: the acceptance joins the caller's,
-- which stores the signed file against each document.
DROP PROCEDURE IF EXISTS dalu_resumen_estado $$
CREATE PROCEDURE dalu_resumen_estado(IN p_id_resumen VARCHAR(10), IN p_paso CHAR(1), IN p_texto VARCHAR(40),
                                     IN p_fecha DATE)
BEGIN
  DECLARE v_id VARCHAR(10) DEFAULT NULL;
  DECLARE v_estado INT;
  DECLARE v_ticket VARCHAR(40);
  SELECT id_resumen, estado, resp_sunat INTO v_id, v_estado, v_ticket
    FROM dalu_resumendiario_cab WHERE id_resumen = TRIM(p_id_resumen) FOR UPDATE;
  IF v_id IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El resumen no existe';
  END IF;
  IF v_estado <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El resumen ya no espera la respuesta de la SUNAT';
  END IF;
  IF p_paso = 'T' AND TRIM(p_texto) <> '' THEN
    UPDATE dalu_resumendiario_cab SET resp_sunat = TRIM(p_texto) WHERE id_resumen = v_id;
  ELSEIF p_paso = 'F' AND v_ticket = '' THEN
    UPDATE dalu_resumendiario_cab SET estado = 0, fec_envio = '1900-01-01', hor_envio = '', iduser_envia = ''
     WHERE id_resumen = v_id;
  ELSEIF p_paso = 'R' THEN
    UPDATE ctb_docemitidos_cab SET id_resumencomp = '0000000000' WHERE id_resumencomp = v_id;
    UPDATE dalu_resumendiario_cab SET estado = 3 WHERE id_resumen = v_id;
  ELSEIF p_paso = 'A' THEN
    UPDATE ctb_docemitidos_cab SET envio_sunat = 1, fecenvio = p_fecha WHERE id_resumencomp = v_id;
    UPDATE dalu_resumendiario_cab SET estado = 2 WHERE id_resumen = v_id;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Estado de envío del resumen no válido';
  END IF;
END $$

DELIMITER ;
