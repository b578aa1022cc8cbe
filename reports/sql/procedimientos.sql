-- Reports and management exports: the server-side queries of the report builders
-- (datos::Reportes) and of the management service (datos::Gerencia). Each returns the columns its
-- builder reads by position; what they select beyond those columns is written above each one.
DELIMITER $$

-- The member roll. A member is a person flagged `socio` whose identifier is a member code ("S"...).
-- `edad` is the whole years today (0 without a birth date), a number so that the roll sorts by it;
-- `estado` is the state's code in words where the system knows it (the new member "00", the
-- active state of parameter per01), else the code itself; `totaporta` is the contribution carried
-- over at a liquidation plus what was paid of the monthly contribution concept (parameter cja09);
-- `codinterno` is the stall of the member's active member link (kind "S"), blank without one.
-- The server's order is by identifier.
DROP PROCEDURE IF EXISTS gen_padron_socios $$
CREATE PROCEDURE gen_padron_socios()
BEGIN
  DECLARE v_aporte VARCHAR(4) DEFAULT gen_parametro('cja09');
  DECLARE v_activo VARCHAR(2) DEFAULT gen_parametro('per01');
  DECLARE v_hoy DATE DEFAULT CURDATE();
  SELECT p.id_persona, p.numdni, p.numruc,
         gen_apenom(p.apepat, p.apemat, p.nombres) AS apenom,
         TRIM(CONCAT_WS(' ', NULLIF(TRIM(p.nombres), ''), NULLIF(TRIM(p.apepat), ''), NULLIF(TRIM(p.apemat), ''))) AS nomape,
         p.sexo,
         IF(YEAR(p.fecnac) <= 1900, 0, TIMESTAMPDIFF(YEAR, p.fecnac, v_hoy)) AS edad,
         p.folio,
         CASE WHEN p.id_estado = '00' THEN 'NUEVO'
              WHEN p.id_estado <> '' AND p.id_estado = v_activo THEN 'ACTIVO'
              ELSE p.id_estado END AS estado,
         CAST(IFNULL(l.monto_acumulado, 0) + IFNULL(a.pagado, 0) AS DECIMAL(12,2)) AS totaporta,
         IFNULL(v.codinterno, '') AS codinterno
    FROM gen_personas p
    LEFT JOIN gen_liquida_socio l ON l.id_socio = p.id_persona
    LEFT JOIN (SELECT c.id_persona, SUM(d.monto - d.saldo) AS pagado
                 FROM cja_recibo_det d JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
                WHERE c.tipo_recibo = 'I' AND d.id_concepto = v_aporte
                GROUP BY c.id_persona) a ON a.id_persona = p.id_persona
    LEFT JOIN (SELECT s.id_socio, g.codinterno,
                      ROW_NUMBER() OVER (PARTITION BY s.id_socio ORDER BY s.fec_asigna DESC, s.id_registro DESC) AS orden
                 FROM gen_socio_puesto s JOIN gen_puestos g ON g.id_puesto = s.id_puesto
                WHERE s.estado = 1 AND s.tipo = 'S') v ON v.id_socio = p.id_persona AND v.orden = 1
   WHERE p.socio = 1 AND p.id_persona LIKE 'S%'
   ORDER BY p.id_persona;
END $$

-- The persons who sign for a summons: every member ("S", as the roll counts them) and every
-- person flagged `inquilino` ("A"); a person who is both comes once of each kind. The screen
-- leaves out blank names and repeated rows and orders each part itself.
DROP PROCEDURE IF EXISTS prg_varios_lista_para_firmar $$
CREATE PROCEDURE prg_varios_lista_para_firmar()
BEGIN
  SELECT p.id_persona AS id_socio, p.numdni, gen_apenom(p.apepat, p.apemat, p.nombres) AS persona, 'S' AS tipo
    FROM gen_personas p
   WHERE p.socio = 1 AND p.id_persona LIKE 'S%'
  UNION ALL
  SELECT p.id_persona AS id_socio, p.numdni, gen_apenom(p.apepat, p.apemat, p.nombres) AS persona, 'A' AS tipo
    FROM gen_personas p
   WHERE p.inquilino = 1
   ORDER BY tipo DESC, id_socio;
END $$

-- ---------------------------------------------------------------- orders, debts, issued documents

-- The printed collection order: one row per line, the header's data on every row (payer as
-- recorded on the order, else the person's name; the stall's code; the period's name).
DROP PROCEDURE IF EXISTS ctrcobro_rpt_orden $$
CREATE PROCEDURE ctrcobro_rpt_orden(IN p_id_orden VARCHAR(10))
BEGIN
  SELECT c.id_registro, CONCAT(c.serie, ' - ', c.correlativo) AS orden,
         IF(c.tipo_recibo = 'E', 'EGRESO', 'INGRESO') AS tipo_orden, c.fecemision, c.fvencimiento, c.id_persona,
         c.numdni, c.ruc,
         IFNULL(NULLIF(TRIM(c.rsocial), ''), TRIM(CONCAT_WS(' ', p.apepat, p.apemat, p.nombres))) AS persona,
         IFNULL(pu.codinterno, '') AS puesto, IFNULL(pe.nomperiodo, c.id_periodo) AS periodo, c.glosa,
         CAST(c.monto AS DECIMAL(12,2)) AS total, CAST(c.saldo AS DECIMAL(12,2)) AS saldo_total,
         d.id_concepto, IFNULL(k.desc_larga, '') AS concepto, IFNULL(pl.nomperiodo, d.id_periodo) AS periodo_linea,
         CAST(d.monto AS DECIMAL(12,2)) AS monto, CAST(d.saldo AS DECIMAL(12,2)) AS saldo
    FROM cja_recibo_cab c
    JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN gen_puestos pu ON pu.id_puesto = c.idpuesto
    LEFT JOIN prg_periodo pe ON pe.id_periodo = c.id_periodo
    LEFT JOIN prg_periodo pl ON pl.id_periodo = d.id_periodo
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
   WHERE c.id_registro = TRIM(p_id_orden)
   ORDER BY d.id_registro;
END $$

-- A person's pending debts: every line of the person's income orders with a balance above 0.00,
-- with its order, stall (empty for an order without stall) and period (the line's, else the
-- order's). The builder sorts them.
DROP PROCEDURE IF EXISTS deudas_x_persona $$
CREATE PROCEDURE deudas_x_persona(IN p_id_persona VARCHAR(8))
BEGIN
  SELECT c.idpuesto AS id_puesto, IFNULL(pu.codinterno, '') AS desc_puesto, IFNULL(k.desc_larga, '') AS desc_concepto,
         IF(d.id_periodo = '', c.id_periodo, d.id_periodo) AS id_periodo,
         IFNULL(pe.nomperiodo, IF(d.id_periodo = '', c.id_periodo, d.id_periodo)) AS nomperiodo,
         CONCAT(c.serie, ' - ', c.correlativo) AS orden, c.fecemision, c.fvencimiento,
         CAST(d.monto AS DECIMAL(12,2)) AS monto, CAST(d.saldo AS DECIMAL(12,2)) AS saldo,
         TRIM(CONCAT_WS(' ', p.apepat, p.apemat, p.nombres)) AS persona, c.id_persona, d.id_registro
    FROM cja_recibo_det d
    JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN gen_puestos pu ON pu.id_puesto = c.idpuesto
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
    LEFT JOIN prg_periodo pe ON pe.id_periodo = IF(d.id_periodo = '', c.id_periodo, d.id_periodo)
   WHERE c.id_persona = TRIM(p_id_persona) AND c.tipo_recibo = 'I' AND d.saldo > 0;
END $$

-- Whether an issued document is electronic: factelect 1 when its type goes to the tax authority.
DROP PROCEDURE IF EXISTS rpt_tipo_documento_emitido $$
CREATE PROCEDURE rpt_tipo_documento_emitido(IN p_id_documento VARCHAR(10))
BEGIN
  SELECT IF(IFNULL(t.envsunat, 0) = 1, 1, 0) AS factelect, h.id_doctrib
    FROM ctb_docemitidos_cab h
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
   WHERE h.id_documento = TRIM(p_id_documento);
END $$

-- The printed issued document: one row per valid line, the header's data on every row.
DROP PROCEDURE IF EXISTS rpt_docemitido $$
CREATE PROCEDURE rpt_docemitido(IN p_id_documento VARCHAR(10))
BEGIN
  SELECT h.id_documento, IFNULL(t.descripcion, '') AS documento, CONCAT(h.serie, ' - ', h.correlativo) AS numero,
         h.fec_emision, h.id_persona, h.numdni, h.numruc, h.razsocial, h.glosa,
         CAST(h.subtotal AS DECIMAL(12,2)) AS subtotal_doc, CAST(h.impuesto AS DECIMAL(12,2)) AS impuesto_doc,
         CAST(h.total AS DECIMAL(12,2)) AS total_doc, CAST(h.monto_recibido AS DECIMAL(12,2)) AS recibido,
         CAST(h.monto_vuelto AS DECIMAL(12,2)) AS vuelto, d.id_concepto,
         TRIM(CONCAT_WS(' ', NULLIF(TRIM(d.desc_concepto), ''), NULLIF(TRIM(d.adicional_concepto), ''))) AS concepto,
         CAST(d.total AS DECIMAL(12,2)) AS total
    FROM ctb_docemitidos_cab h
    JOIN ctb_docemitidos_det d ON d.id_documento = h.id_documento AND d.estado = 1
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
   WHERE h.id_documento = TRIM(p_id_documento)
   ORDER BY d.id_registro;
END $$

-- The printed image of an electronic document: its lines with the tax split and the document's
-- authority status.
DROP PROCEDURE IF EXISTS rpt_docfe $$
CREATE PROCEDURE rpt_docfe(IN p_id_documento VARCHAR(10))
BEGIN
  SELECT h.id_documento, IFNULL(t.descripcion, '') AS documento, IFNULL(t.cod_sunat, '') AS cod_sunat,
         CONCAT(h.serie, '-', h.correlativo) AS numero, h.fec_emision, h.id_persona, h.numdni, h.numruc, h.razsocial,
         CAST(h.subtotal AS DECIMAL(12,2)) AS subtotal_doc, CAST(h.impuesto AS DECIMAL(12,2)) AS impuesto_doc,
         CAST(h.total AS DECIMAL(12,2)) AS total_doc, h.estado_sunat, d.id_concepto,
         TRIM(CONCAT_WS(' ', NULLIF(TRIM(d.desc_concepto), ''), NULLIF(TRIM(d.adicional_concepto), ''))) AS concepto,
         CAST(d.subtotal AS DECIMAL(12,2)) AS subtotal, CAST(d.impuesto AS DECIMAL(12,2)) AS impuesto,
         CAST(d.total AS DECIMAL(12,2)) AS total
    FROM ctb_docemitidos_cab h
    JOIN ctb_docemitidos_det d ON d.id_documento = h.id_documento AND d.estado = 1
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
   WHERE h.id_documento = TRIM(p_id_documento)
   ORDER BY d.id_registro;
END $$

-- The payment commitment of a fractioning: one row per instalment in its order, each with the
-- agreement (id, date, person, amount financed, instalments) and the order raised for it once
-- billed (series-number; empty while pending).
DROP PROCEDURE IF EXISTS rpt_cronograma_fraccionamiento $$
CREATE PROCEDURE rpt_cronograma_fraccionamiento(IN p_id_refinac VARCHAR(10))
BEGIN
  SELECT r.id_refinac, r.fecha, r.id_persona, IFNULL(gen_apenom(p.apepat, p.apemat, p.nombres), '') AS apenom,
         IFNULL(p.numdni, '') AS numdni, r.monto_total, r.numletra, q.numcuota,
         IF(q.numcuota = 0, 'CUOTA INICIAL', CONCAT('CUOTA ', LPAD(q.numcuota, 2, '0'))) AS descripcion,
         q.fecprograc, q.monto, IFNULL(CONCAT(c.serie, '-', c.correlativo), '') AS orden
    FROM cja_refinac_cab r
    JOIN cja_refinac_cuotas q ON q.id_refinac = r.id_refinac
    LEFT JOIN gen_personas p ON p.id_persona = r.id_persona
    LEFT JOIN cja_recibo_det d ON d.id_registro = q.id_documento AND q.id_documento <> ''
    LEFT JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
   WHERE r.id_refinac = TRIM(p_id_refinac)
   ORDER BY q.numcuota, q.id_registro;
END $$

DELIMITER ;
