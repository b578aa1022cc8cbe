-- Payment desk: the queries of the DocEmitir data service. The record-level procedures of the
-- issued-document tables are generated.
DELIMITER $$

-- A person's collection orders, newest first. The stall shows its internal code (its id when it
-- has none, empty for an order without stall); the three shown columns come first.
DROP PROCEDURE IF EXISTS cobros_recibos_x_persona $$
CREATE PROCEDURE cobros_recibos_x_persona(IN p_id_persona VARCHAR(8))
BEGIN
  SELECT IF(c.idpuesto = '', '', IFNULL(NULLIF(TRIM(pu.codinterno), ''), c.idpuesto)) AS puesto,
         CONCAT(TRIM(c.serie), ' - ', TRIM(c.correlativo)) AS orden, c.fecemision,
         c.monto, c.saldo, c.fvencimiento, c.id_registro, c.idpuesto
    FROM cja_recibo_cab c
    LEFT JOIN gen_puestos pu ON pu.id_puesto = c.idpuesto
   WHERE c.id_persona = TRIM(p_id_persona)
   ORDER BY c.fecemision DESC, c.id_registro DESC;
END $$

-- An order's lines in the order they were written. The additional text is the line's period
-- name (the order's period when the line has none); null when neither names a known period.
DROP PROCEDURE IF EXISTS ctb_detalle_recibo $$
CREATE PROCEDURE ctb_detalle_recibo(IN p_id_orden VARCHAR(10))
BEGIN
  SELECT IFNULL(k.desc_larga, '') AS descripcion, pe.nomperiodo AS adic_concepto, d.monto, d.saldo,
         IF(d.id_periodo = '', c.id_periodo, d.id_periodo) AS id_periodo, d.id_concepto, d.id_registro
    FROM cja_recibo_det d
    JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
    LEFT JOIN prg_periodo pe ON pe.id_periodo = IF(d.id_periodo = '', c.id_periodo, d.id_periodo)
   WHERE d.id_cabecera = TRIM(p_id_orden)
   ORDER BY d.id_registro;
END $$

-- Every issued document of kind "I" (income) or "E" (expense), as the lists of issued documents
-- show it: its period (yyyymm of the issue date) and the period's name, the document type's name,
-- "ACTIVO" or "ANULADO", the users who wrote and cancelled it by name, "CONTADO" for cash ("CT0")
-- and "CREDITO <n> DIAS" for credit, the due date, "INGRESO"/"EGRESO", who authorised an egress,
-- the supporting document's type name and the stall's internal code. By issue date and number.
DROP PROCEDURE IF EXISTS docemitido_listado $$
CREATE PROCEDURE docemitido_listado()
BEGIN
  SELECT c.tipo_documento, DATE_FORMAT(c.fec_emision, '%Y%m') AS id_periodo, IFNULL(pe.nomperiodo, '') AS nomperiodo,
         IFNULL(t.descripcion, '') AS docemitido, c.serie, c.correlativo, c.fec_emision, c.id_persona, c.numdni,
         c.numruc, c.razsocial, CAST(c.subtotal AS DECIMAL(12,2)) AS subtotal,
         CAST(c.impuesto AS DECIMAL(12,2)) AS impuesto, CAST(c.total AS DECIMAL(12,2)) AS total,
         IF(c.estado = 1, 'ACTIVO', 'ANULADO') AS desc_estado, IFNULL(ug.nombre_usuario, c.id_user_genera) AS generado_por,
         IFNULL(ua.nombre_usuario, c.id_user_anula) AS anulado_por, c.fec_anula, c.glosa,
         CASE WHEN c.fpago = 'CT0' THEN 'CONTADO'
              WHEN c.fpago REGEXP '^C[0-9]{2}$' THEN CONCAT('CREDITO ', CAST(SUBSTRING(c.fpago, 2) AS UNSIGNED), ' DIAS')
              ELSE '' END AS forma_pago,
         c.fecvenc, IF(c.tipo_documento = 'E', 'EGRESO', 'INGRESO') AS desc_tmovimiento,
         CASE c.autoriza WHEN 'CS' THEN 'CONCEJO DE ADMINISTRACIÓN' WHEN 'GR' THEN 'GERENCIA' ELSE '' END AS desc_autoriza,
         IFNULL(ts.descripcion, '') AS docsustento, c.serdoc_sustento, c.numdoc_sutento,
         IFNULL(IFNULL(NULLIF(TRIM(p.codinterno), ''), NULLIF(c.id_puesto, '')), '') AS desc_puesto, c.id_documento
    FROM ctb_docemitidos_cab c
    LEFT JOIN prg_periodo pe ON pe.id_periodo = DATE_FORMAT(c.fec_emision, '%Y%m')
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
    LEFT JOIN ctb_doctributario ts ON ts.id_doctrib = c.id_doc_sustento AND c.id_doc_sustento <> ''
    LEFT JOIN seg_usuarios ug ON ug.id_usuario = c.id_user_genera AND c.id_user_genera <> ''
    LEFT JOIN seg_usuarios ua ON ua.id_usuario = c.id_user_anula AND c.id_user_anula <> ''
    LEFT JOIN gen_puestos p ON p.id_puesto = c.id_puesto AND c.id_puesto <> ''
   WHERE c.tipo_documento IN ('I', 'E')
   ORDER BY c.fec_emision, c.id_doctrib, c.serie, c.correlativo, c.id_documento;
END $$

-- The open lines of an order (a discount or rounding line with its negative balance), as the
-- income voucher takes them: the payer and stall on every row, the amount still owed.
DROP PROCEDURE IF EXISTS info_orden_para_comprobante $$
CREATE PROCEDURE info_orden_para_comprobante(IN p_id_orden VARCHAR(10))
BEGIN
  SELECT c.id_persona, c.idpuesto AS id_puesto, IFNULL(k.desc_larga, '') AS desc_larga,
         IFNULL(pe.nomperiodo, '') AS adcional, IFNULL(pe.nomperiodo, '') AS nomperiodo, d.saldo AS monto,
         d.id_concepto, d.id_registro
    FROM cja_recibo_cab c
    JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro AND d.saldo <> 0
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
    LEFT JOIN prg_periodo pe ON pe.id_periodo = IF(d.id_periodo = '', c.id_periodo, d.id_periodo)
   WHERE c.id_registro = TRIM(p_id_orden)
   ORDER BY d.id_registro;
END $$

-- Every issued document for the lists and searches, newest first: the type's name and tax code,
-- whether the type goes to the authority electronically, and how many files are stored for it;
-- last, the payment condition and the state as text (one query serves the list that reads the
-- state as a number and the one that reads "ANULADO").
DROP PROCEDURE IF EXISTS docemit_lista_docemitidos $$
CREATE PROCEDURE docemit_lista_docemitidos()
BEGIN
  SELECT IFNULL(t.descripcion, '') AS documento, c.serie, c.correlativo, CONCAT(c.serie, '-', c.correlativo) AS sernum,
         c.fec_emision, c.razsocial, c.total, c.estado, c.envio_sunat, CAST(IFNULL(a.n, 0) AS CHAR) AS adjuntos,
         IFNULL(t.cod_sunat, 'XX') AS cod_sunat, IFNULL(t.envsunat, 0) AS facelect, c.fecgen,
         IF(c.tipo_documento = 'E', 'EGRESO', 'INGRESO') AS topera, c.tipo_documento, c.id_documento,
         CASE c.fpago WHEN 'CT0' THEN 'CONTADO' WHEN 'C07' THEN 'CREDITO 7 DIAS' WHEN 'C15' THEN 'CREDITO 15 DIAS'
                      WHEN 'C30' THEN 'CREDITO 30 DIAS' ELSE c.fpago END AS condicion,
         IF(c.estado = 0, 'ANULADO', 'ACTIVO') AS desc_estado
    FROM ctb_docemitidos_cab c
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
    LEFT JOIN (SELECT id_documento, COUNT(*) AS n FROM gen_archivos GROUP BY id_documento) a
           ON a.id_documento = c.id_documento
   ORDER BY c.fec_emision DESC, c.id_documento DESC;
END $$

-- A document's lines in the order they were written.
DROP PROCEDURE IF EXISTS docemitido_detalle $$
CREATE PROCEDURE docemitido_detalle(IN p_id_documento VARCHAR(10))
BEGIN
  SELECT l.id_registro, l.id_detorden, l.total, l.id_documento, l.id_concepto, l.desc_concepto, l.adicional_concepto,
         l.subtotal, l.impuesto, l.exonerado, l.inafecto, l.id_caja, l.estado, l.fecmovcj, l.contabilizado,
         l.percontab, l.id_control
    FROM ctb_docemitidos_det l
   WHERE l.id_documento = TRIM(p_id_documento)
   ORDER BY l.id_registro;
END $$

-- One row per valid issued-document line of a fund: the document's amounts and the line's, the
-- supporting document (null when none), money in ("I") or out ("E").
DROP PROCEDURE IF EXISTS cja_movs_caja $$
CREATE PROCEDURE cja_movs_caja(IN p_id_fondo VARCHAR(10))
BEGIN
  SELECT h.id_documento, l.id_registro, h.fec_emision AS fecemision, IFNULL(t.descripcion, '') AS doctrib, h.serie,
         h.correlativo, h.id_persona, h.numdni, h.numruc, h.razsocial AS razon_social, h.subtotal AS subtotal_doc,
         h.impuesto AS impuesto_doc, h.total AS total_doc, l.desc_concepto, l.adicional_concepto, l.subtotal,
         l.impuesto, l.total, ts.descripcion AS doc_sustento, NULLIF(h.serdoc_sustento, '') AS serdoc_sustento,
         NULLIF(h.numdoc_sutento, '') AS numdoc_sustento, IF(h.tipo_documento = 'E', 'E', 'I') AS tipo_movimiento
    FROM ctb_docemitidos_det l
    JOIN ctb_docemitidos_cab h ON h.id_documento = l.id_documento AND h.estado = 1
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
    LEFT JOIN ctb_doctributario ts ON ts.id_doctrib = h.id_doc_sustento AND h.id_doc_sustento <> ''
   WHERE l.id_caja = TRIM(p_id_fondo) AND l.estado = 1
   ORDER BY l.fecmovcj, h.id_documento, l.id_registro;
END $$

-- Every operating fund with its responsible's name and its state as text.
DROP PROCEDURE IF EXISTS cja_cabecera_caja $$
CREATE PROCEDURE cja_cabecera_caja()
BEGIN
  SELECT f.id_fondo, f.descripcion,
         cja_nombre_usuario(CONCAT_WS(' ', s.nombres, s.apepat, s.apemat), u.nombre_usuario) AS apenom_responsable,
         f.fec_apertura, f.monto_apertura, f.saldo_actual, IF(f.estado = 1, 'ACTIVO', 'INACTIVO') AS descestado
    FROM cja_fondoopera_cab f
    LEFT JOIN seg_usuarios u ON u.id_usuario = f.user_responsable
    LEFT JOIN gen_personal s ON s.numdni = u.id_personal
   ORDER BY f.id_fondo;
END $$

-- One document as a collection shows it: its type, "serie-correlativo", amounts and dates.
DROP PROCEDURE IF EXISTS ctb_obtener_documento_emitido $$
CREATE PROCEDURE ctb_obtener_documento_emitido(IN p_id_documento VARCHAR(10))
BEGIN
  SELECT IFNULL(t.descripcion, '') AS documento, CONCAT(c.serie, '-', c.correlativo) AS sernum, c.subtotal,
         c.impuesto, c.total, c.fec_emision AS fecemision, c.fecvenc AS fecvencm, c.id_documento
    FROM ctb_docemitidos_cab c
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
   WHERE c.id_documento = TRIM(p_id_documento);
END $$

-- A credit document collected whole into a fund, in one transaction: the header locked and
-- checked to still owe its whole total as it was shown (so a second collection meanwhile is
-- refused and the balance never goes below zero), then the session (open, the user's, of the
-- fund); the balance lowered by the total, the amount received set and every line stamped with
-- the fund, the session and the collection date, all or nothing.
DROP PROCEDURE IF EXISTS ctb_cobrar_documento_credito $$
CREATE PROCEDURE ctb_cobrar_documento_credito(IN p_id_documento VARCHAR(10), IN p_id_control VARCHAR(10),
                                              IN p_id_fondo VARCHAR(3), IN p_fecha DATE, IN p_total DECIMAL(16,6),
                                              IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_total, v_saldo DECIMAL(16,6) DEFAULT NULL;
  DECLARE v_estado INT DEFAULT NULL;
  DECLARE v_sesion VARCHAR(10);
  DECLARE v_antes LONGTEXT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  SELECT total, saldo, estado INTO v_total, v_saldo, v_estado
    FROM ctb_docemitidos_cab WHERE id_documento = TRIM(p_id_documento) FOR UPDATE;
  IF v_total IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento no existe';
  END IF;
  IF v_estado <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento está anulado';
  END IF;
  IF v_saldo <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento ya fue cobrado';
  END IF;
  IF v_total <> p_total OR v_saldo <> v_total THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento cambió después de cargarlo: vuelva a abrirlo';
  END IF;
  CALL cja_sesion_del_usuario(p_id_fondo, p_id_usuario, v_sesion);
  IF v_sesion <> TRIM(p_id_control) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La caja está cerrada: no se puede registrar un documento en ella';
  END IF;
  CALL cja_bloquear_fondo(TRIM(p_id_fondo));
  SET v_antes = cja_fondos_documentos(TRIM(p_id_documento), '');
  UPDATE ctb_docemitidos_cab SET saldo = saldo - v_total, monto_recibido = v_total
   WHERE id_documento = TRIM(p_id_documento);
  UPDATE ctb_docemitidos_det SET id_caja = TRIM(p_id_fondo), id_control = TRIM(p_id_control), fecmovcj = p_fecha
   WHERE id_documento = TRIM(p_id_documento);
  CALL cja_mover_fondos_documentos(v_antes, TRIM(p_id_documento), '');
  COMMIT;
END $$

-- Splits every valid issued-document line again by its concept's current flags, and sums each
-- header that has valid lines from them, in one transaction (any failure writes nothing): a
-- taxed concept gives the total over 1 + IGV / 100 in cents and the tax as the rest; a concept
-- flagged exempt and not taxed, its total as exonerado; any other, its total as inafecto. A line
-- whose concept does not exist keeps its amounts; totals never change. A document with a line in
-- a closed session is left whole as it stands: the closing's detail shows its split, and the
-- cash desk's triggers keep it (so a document is never half re-split). Only lines and headers
-- whose amounts differ are written. One row: the lines and documents re-split, and the valid
-- lines and documents left for lying in a closed session.
DROP PROCEDURE IF EXISTS ctb_reestructurar_montos_documentos $$
CREATE PROCEDURE ctb_reestructurar_montos_documentos(IN p_igv DECIMAL(6,2))
BEGIN
  DECLARE v_factor DECIMAL(20,10) DEFAULT 1 + p_igv / 100;
  DECLARE v_lineas, v_documentos, v_lineas_cerradas, v_documentos_cerrados INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS tmp_reparto_cerrados, tmp_reparto_sumas;
    RESIGNAL;
  END;
  DROP TEMPORARY TABLE IF EXISTS tmp_reparto_cerrados, tmp_reparto_sumas;
  -- InnoDB: rolled back with the transaction, so a failure raises no warning before its own condition.
  CREATE TEMPORARY TABLE tmp_reparto_cerrados (id_documento VARCHAR(10) PRIMARY KEY) ENGINE=InnoDB;
  CREATE TEMPORARY TABLE tmp_reparto_sumas (
    id_documento VARCHAR(10) PRIMARY KEY, lineas INT, subtotal DECIMAL(16,6), inafecto DECIMAL(16,6),
    impuesto DECIMAL(16,6), exonerado DECIMAL(16,6)) ENGINE=InnoDB;
  START TRANSACTION;
  -- The documents the closing triggers freeze (any line, cancelled or not, in a closed session).
  INSERT INTO tmp_reparto_cerrados
    SELECT DISTINCT l.id_documento FROM cja_control_caja c
      JOIN ctb_docemitidos_det l ON l.id_control = c.id_control
     WHERE c.estado = 0;
  -- Lines first in the scan, the concept by its key: the other join order scans the lines once
  -- per concept and buffers every change before writing it.
  UPDATE ctb_docemitidos_det l
    STRAIGHT_JOIN cja_conceptos k ON k.id_concepto = l.id_concepto
    LEFT JOIN tmp_reparto_cerrados x ON x.id_documento = l.id_documento
     SET l.subtotal = IF(k.afecto_impuesto = 1, ROUND(l.total / v_factor, 2), 0),
         l.impuesto = IF(k.afecto_impuesto = 1, l.total - ROUND(l.total / v_factor, 2), 0),
         l.inafecto = IF(k.afecto_impuesto = 1 OR k.exonerado = 1, 0, l.total),
         l.exonerado = IF(k.afecto_impuesto <> 1 AND k.exonerado = 1, l.total, 0)
   WHERE l.estado = 1 AND x.id_documento IS NULL
     AND NOT (l.subtotal = IF(k.afecto_impuesto = 1, ROUND(l.total / v_factor, 2), 0)
              AND l.impuesto = IF(k.afecto_impuesto = 1, l.total - ROUND(l.total / v_factor, 2), 0)
              AND l.inafecto = IF(k.afecto_impuesto = 1 OR k.exonerado = 1, 0, l.total)
              AND l.exonerado = IF(k.afecto_impuesto <> 1 AND k.exonerado = 1, l.total, 0));
  INSERT INTO tmp_reparto_sumas
    SELECT l.id_documento, COUNT(*), SUM(l.subtotal), SUM(l.inafecto), SUM(l.impuesto), SUM(l.exonerado)
      FROM ctb_docemitidos_det l
      LEFT JOIN tmp_reparto_cerrados x ON x.id_documento = l.id_documento
     WHERE l.estado = 1 AND x.id_documento IS NULL
     GROUP BY l.id_documento;
  UPDATE ctb_docemitidos_cab c
    STRAIGHT_JOIN tmp_reparto_sumas s ON s.id_documento = c.id_documento
     SET c.subtotal = s.subtotal, c.total_inafecto = s.inafecto, c.impuesto = s.impuesto,
         c.total_exonerado = s.exonerado
   WHERE NOT (c.subtotal = s.subtotal AND c.total_inafecto = s.inafecto AND c.impuesto = s.impuesto
              AND c.total_exonerado = s.exonerado);
  SELECT IFNULL(SUM(lineas), 0), COUNT(*) INTO v_lineas, v_documentos FROM tmp_reparto_sumas;
  SELECT COUNT(*), COUNT(DISTINCT l.id_documento) INTO v_lineas_cerradas, v_documentos_cerrados
    FROM tmp_reparto_cerrados x
    JOIN ctb_docemitidos_det l ON l.id_documento = x.id_documento AND l.estado = 1;
  COMMIT;
  DROP TEMPORARY TABLE tmp_reparto_cerrados, tmp_reparto_sumas;
  SELECT v_lineas AS lineas, v_documentos AS documentos, v_lineas_cerradas AS lineas_cerradas,
         v_documentos_cerrados AS documentos_cerrados;
END $$

-- A concept's amount in force (its newest active dated value); no row when it has none.
DROP PROCEDURE IF EXISTS cja_monto_vigente_concepto $$
CREATE PROCEDURE cja_monto_vigente_concepto(IN p_id_concepto VARCHAR(4))
BEGIN
  SELECT monto, id_registro FROM cja_seteo_conceptos
   WHERE id_concepto = TRIM(p_id_concepto) AND estado = 1
   ORDER BY fec_inicio DESC, id_registro DESC LIMIT 1;
END $$

-- The payment of a payable document as one expense voucher, in one transaction: the payable
-- locked first and checked (it still owes; the amount paid direct is no more than what it owes
-- besides its unpaid detraction; the detraction, when paid, is the document's whole detraction
-- and not paid before), then the session (open, the user's, of the fund), then the series' number
-- and DTE01, DTE02. The voucher names the payable as its supporting document (type, series,
-- number, RUC) and carries a line of the chosen concept for the direct amount and, when the
-- detraction is paid, a line of the detraction concept (ctb04) for it; the payable is lowered by
-- the voucher's total and its detraction marked paid. A refusal writes nothing. One row: estado
-- 1 and iddocumento, the new voucher.
DROP PROCEDURE IF EXISTS docemitir_procesar_egreso_pago_credito $$
CREATE PROCEDURE docemitir_procesar_egreso_pago_credito(
  IN p_id_doctrib VARCHAR(3), IN p_id_serie VARCHAR(3), IN p_fec_emision DATE, IN p_id_control VARCHAR(10),
  IN p_id_fondo VARCHAR(3), IN p_id_concepto VARCHAR(4), IN p_adicional VARCHAR(400), IN p_monto DECIMAL(16,6),
  IN p_paga_detraccion INT, IN p_coddeposito VARCHAR(30), IN p_monto_detraccion DECIMAL(16,6), IN p_total DECIMAL(16,6),
  IN p_id_docxpagar VARCHAR(10), IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_saldo, v_monto_detrac DECIMAL(14,2) DEFAULT NULL;
  DECLARE v_pago_detrac, v_afecto, v_exonerado, v_num, v_lineas INT DEFAULT NULL;
  DECLARE v_id_detraccion VARCHAR(3);
  DECLARE v_doctrib_pagar VARCHAR(3);
  DECLARE v_serie_pagar, v_numero_pagar VARCHAR(20);
  DECLARE v_ruc VARCHAR(11);
  DECLARE v_razsocial VARCHAR(160);
  DECLARE v_emisor VARCHAR(8);
  DECLARE v_fec_pagar DATE;
  DECLARE v_sesion VARCHAR(10);
  DECLARE v_serie VARCHAR(4);
  DECLARE v_desc VARCHAR(400);
  DECLARE v_factor DECIMAL(20,10) DEFAULT 1 + gen_parametro_numero('set05') / 100;
  DECLARE v_concepto_detrac VARCHAR(4) DEFAULT gen_parametro('ctb04');
  DECLARE v_porcentaje DECIMAL(8,4) DEFAULT 0;
  DECLARE v_sub, v_imp, v_inaf, v_exon DECIMAL(16,6) DEFAULT 0;
  DECLARE v_id, v_linea1, v_linea2 VARCHAR(10);
  DECLARE v_ultimo BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;

  -- The figures, checked before anything is locked.
  IF p_paga_detraccion NOT IN (0, 1) OR p_monto < 0 OR p_monto_detraccion < 0 OR p_monto <> ROUND(p_monto, 2)
     OR p_monto_detraccion <> ROUND(p_monto_detraccion, 2) OR p_total <> p_monto + p_monto_detraccion
     OR (p_paga_detraccion = 0 AND p_monto_detraccion <> 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Los montos del pago no cuadran: el total es el pago directo más la detracción';
  END IF;
  IF p_total <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se ha ingresado monto a pagar correctamente';
  END IF;
  IF p_paga_detraccion = 1 AND TRIM(p_coddeposito) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ingrese el código del deposito de la detracción';
  END IF;
  SELECT serie INTO v_serie FROM ctb_serie_doc WHERE id_serie = p_id_serie AND id_documento = p_id_doctrib;
  IF v_serie IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La serie no es del tipo de documento';
  END IF;
  IF p_monto > 0 THEN
    SELECT afecto_impuesto, exonerado, desc_larga INTO v_afecto, v_exonerado, v_desc
      FROM cja_conceptos WHERE id_concepto = p_id_concepto;
    IF v_afecto IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El concepto de pago no existe';
    END IF;
    -- The direct amount split by the concept's flags, as every voucher line.
    IF v_afecto = 1 THEN
      SET v_sub = ROUND(p_monto / v_factor, 2), v_imp = p_monto - ROUND(p_monto / v_factor, 2);
    ELSEIF v_exonerado = 1 THEN
      SET v_exon = p_monto;
    ELSE
      SET v_inaf = p_monto;
    END IF;
  END IF;
  IF p_paga_detraccion = 1 AND p_monto_detraccion > 0 AND v_concepto_detrac = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No está configurado el concepto de pago de detracción';
  END IF;

  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  SELECT saldo, monto_detrac, pago_detrac, id_detraccion, id_doctrib, TRIM(serie), TRIM(correlativo), TRIM(numruc),
         razsocial, id_emisor, fec_emision
    INTO v_saldo, v_monto_detrac, v_pago_detrac, v_id_detraccion, v_doctrib_pagar, v_serie_pagar, v_numero_pagar, v_ruc,
         v_razsocial, v_emisor, v_fec_pagar
    FROM ctb_docxpagar WHERE id_documento = TRIM(p_id_docxpagar) FOR UPDATE;
  IF v_saldo IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento por pagar no existe';
  END IF;
  IF v_saldo <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento ya ha sido pagado';
  END IF;
  IF p_paga_detraccion = 1 THEN
    IF v_id_detraccion = '000' OR v_pago_detrac <> 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La detracción del documento ya fue pagada o no la tiene';
    END IF;
    IF p_monto_detraccion <> v_monto_detrac THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El monto de la detracción no es el del documento';
    END IF;
  END IF;
  -- What is owed besides the unpaid detraction.
  IF p_monto > v_saldo - IF(v_id_detraccion <> '000' AND v_pago_detrac = 0, v_monto_detrac, 0) OR p_total > v_saldo THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El monto ingresado no puede ser mayor al saldo deudor';
  END IF;
  CALL cja_sesion_del_usuario(p_id_fondo, p_id_usuario, v_sesion);
  IF v_sesion <> TRIM(p_id_control) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La caja está cerrada: no se puede registrar un documento en ella';
  END IF;
  CALL cja_bloquear_fondo(TRIM(p_id_fondo));
  IF p_paga_detraccion = 1 THEN
    SELECT IFNULL((SELECT porcentaje FROM ctb_detracciones WHERE id_detraccion = v_id_detraccion), 0) INTO v_porcentaje;
  END IF;

  -- Counters last: the series' number, then DTE01 and DTE02.
  UPDATE ctb_serie_doc SET correlativo = LAST_INSERT_ID(correlativo + 1) WHERE id_serie = p_id_serie;
  SET v_num = LAST_INSERT_ID();
  CALL gen_nuevo_indice('DTE01', v_id);
  SET v_lineas = IF(p_monto > 0, 1, 0) + IF(p_paga_detraccion = 1 AND p_monto_detraccion > 0, 1, 0);
  IF v_lineas > 0 THEN
    CALL gen_nuevos_indices('DTE02', v_lineas, v_ultimo, v_prefijo, v_ancho);
    SET v_linea1 = gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_lineas + 1),
        v_linea2 = gen_formato_indice(v_prefijo, v_ancho, v_ultimo);
  END IF;

  INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, id_serie, serie, correlativo, fec_emision,
      id_persona, numdni, numruc, razsocial, subtotal, total_inafecto, total_exonerado, impuesto, total, saldo,
      estado_sunat, id_doc_sustento, serdoc_sustento, numdoc_sutento, fecemi_docsustento, id_user_genera, estado,
      fec_registro, fpago, fecvenc, glosa, id_detraccion, porc_detraccion, monto_detraccion, coddeposito)
    VALUES (v_id, 'E', p_id_doctrib, p_id_serie, v_serie, LPAD(v_num, 8, '0'), p_fec_emision, v_emisor, '', v_ruc,
      v_razsocial, v_sub, v_inaf + IF(p_paga_detraccion = 1, p_monto_detraccion, 0), v_exon, v_imp, p_total, 0, '000',
      v_doctrib_pagar, v_serie_pagar, v_numero_pagar, v_fec_pagar, p_id_usuario, 1, CURDATE(), 'CT0', p_fec_emision,
      CONCAT('PAGO DEL DOCUMENTO ', v_serie_pagar, '-', v_numero_pagar), IF(p_paga_detraccion = 1, v_id_detraccion, ''),
      v_porcentaje, p_monto_detraccion, IF(p_paga_detraccion = 1, TRIM(p_coddeposito), ''));
  IF p_monto > 0 THEN
    INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_detorden, id_concepto, desc_concepto, adicional_concepto,
        subtotal, impuesto, exonerado, inafecto, total, id_caja, estado, fecmovcj, contabilizado, percontab, id_control)
      VALUES (v_linea1, v_id, '', p_id_concepto, v_desc, TRIM(p_adicional), v_sub, v_imp, v_exon, v_inaf, p_monto,
        TRIM(p_id_fondo), 1, p_fec_emision, 0, '', TRIM(p_id_control));
  END IF;
  IF p_paga_detraccion = 1 AND p_monto_detraccion > 0 THEN
    INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_detorden, id_concepto, desc_concepto, adicional_concepto,
        subtotal, impuesto, exonerado, inafecto, total, id_caja, estado, fecmovcj, contabilizado, percontab, id_control)
      VALUES (v_linea2, v_id, '', v_concepto_detrac, 'PAGO DE DETRACCION',
        CONCAT(v_id_detraccion, ' DEPOSITO: ', TRIM(p_coddeposito)), 0, 0, 0, p_monto_detraccion, p_monto_detraccion,
        TRIM(p_id_fondo), 1, p_fec_emision, 0, '', TRIM(p_id_control));
  END IF;
  CALL ctb_docxpagar_rebajar_saldo(TRIM(p_id_docxpagar), p_total);
  IF p_paga_detraccion = 1 THEN
    UPDATE ctb_docxpagar SET pago_detrac = 1 WHERE id_documento = TRIM(p_id_docxpagar) AND pago_detrac = 0;
  END IF;
  CALL cja_mover_fondos_documentos('[]', v_id, '');
  COMMIT;
  SELECT 1 AS estado, v_id AS iddocumento;
END $$

-- Each active series of each active income type the cashier issues, with its last number.
DROP PROCEDURE IF EXISTS ctb_documentos_emitir_ingreso $$
CREATE PROCEDURE ctb_documentos_emitir_ingreso()
BEGIN
  SELECT t.descripcion AS documento, s.id_serie, s.serie, s.correlativo, t.id_doctrib AS id_documento
    FROM ctb_doctributario t
    JOIN ctb_serie_doc s ON s.id_documento = t.id_doctrib AND s.activo = 1
   WHERE t.ingreso = 1 AND t.emite = 1 AND t.estado = 1
   ORDER BY t.descripcion, s.serie;
END $$

-- A person's open income order lines (negative ones too), oldest order first, with the concept's
-- tax flags.
DROP PROCEDURE IF EXISTS cja_items_x_facturar_x_persona $$
CREATE PROCEDURE cja_items_x_facturar_x_persona(IN p_id_persona VARCHAR(8))
BEGIN
  SELECT d.id_cabecera, CONCAT(c.serie, '-', c.correlativo) AS orden, d.id_registro, d.id_concepto,
         IFNULL(k.desc_larga, '') AS desc_concepto, IFNULL(pe.nomperiodo, '') AS adic_concepto, d.saldo,
         IFNULL(k.afecto_impuesto, 0) AS conc_afecto_impuesto, IFNULL(k.exonerado, 0) AS conc_exonerado,
         d.id_concep_dscto
    FROM cja_recibo_cab c
    JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro AND d.saldo <> 0
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
    LEFT JOIN prg_periodo pe ON pe.id_periodo = IF(d.id_periodo = '', c.id_periodo, d.id_periodo)
   WHERE c.id_persona = TRIM(p_id_persona) AND c.tipo_recibo = 'I'
   ORDER BY c.fecemision, c.id_registro, d.id_registro;
END $$

-- A document type's active series with their last number.
DROP PROCEDURE IF EXISTS ctb_series_x_documento_emitir $$
CREATE PROCEDURE ctb_series_x_documento_emitir(IN p_id_doctrib VARCHAR(3))
BEGIN
  SELECT s.id_serie, s.serie, s.correlativo
    FROM ctb_serie_doc s
   WHERE s.id_documento = TRIM(p_id_doctrib) AND s.activo = 1
   ORDER BY s.serie, s.id_serie;
END $$

-- A person's open income order lines with their stall and the balance's tax split: a taxed
-- concept's balance net of the IGV (set05) in cents and its tax as the rest, an exempt one's as
-- exempt, any other's as unaffected.
DROP PROCEDURE IF EXISTS emidoc_items_x_facturar_x_persona_puesto $$
CREATE PROCEDURE emidoc_items_x_facturar_x_persona_puesto(IN p_id_persona VARCHAR(8))
BEGIN
  DECLARE v_igv DECIMAL(16,6) DEFAULT gen_parametro_numero('set05');
  SELECT x.id_cabecera, x.ordcobro, x.id_puesto, x.desc_puesto, x.id_registro, x.id_concepto, x.desc_concepto,
         x.adic_concepto, IF(x.afecto = 1, x.neto, 0) AS afecto,
         IF(x.afecto = 0 AND x.exonera = 0, x.saldo, 0) AS inafecto,
         IF(x.afecto = 0 AND x.exonera = 1, x.saldo, 0) AS exonerado,
         IF(x.afecto = 1, x.saldo - x.neto, 0) AS impuesto, x.saldo, x.id_concep_dscto
    FROM (SELECT d.id_cabecera, CONCAT(c.serie, '-', c.correlativo) AS ordcobro, c.idpuesto AS id_puesto,
                 IFNULL(NULLIF(TRIM(pu.codinterno), ''), c.idpuesto) AS desc_puesto, d.id_registro, d.id_concepto,
                 IFNULL(k.desc_larga, '') AS desc_concepto, IFNULL(pe.nomperiodo, '') AS adic_concepto, d.saldo,
                 IFNULL(k.afecto_impuesto, 0) AS afecto, IFNULL(k.exonerado, 0) AS exonera,
                 ROUND(d.saldo / (1 + v_igv / 100), 2) AS neto, d.id_concep_dscto,
                 c.fecemision, c.id_registro AS orden
            FROM cja_recibo_cab c
            JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro AND d.saldo <> 0
            LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
            LEFT JOIN gen_puestos pu ON pu.id_puesto = c.idpuesto AND c.idpuesto <> ''
            LEFT JOIN prg_periodo pe ON pe.id_periodo = IF(d.id_periodo = '', c.id_periodo, d.id_periodo)
           WHERE c.id_persona = TRIM(p_id_persona) AND c.tipo_recibo = 'I') x
   ORDER BY x.fecemision, x.orden, x.id_registro;
END $$

-- The active concepts of a kind ("I" income, "E" expense) and whether a posting rule names them.
DROP PROCEDURE IF EXISTS cja_listado_conceptos_configurados $$
CREATE PROCEDURE cja_listado_conceptos_configurados(IN p_tipo CHAR(1))
BEGIN
  SELECT k.id_concepto, k.desc_larga,
         IF(EXISTS (SELECT 1 FROM ctb_cnfconceptos r WHERE r.id_concepto = k.id_concepto), '1', '0') AS config
    FROM cja_conceptos k
   WHERE k.estado = 1 AND ((p_tipo = 'I' AND k.ingreso = 1) OR (p_tipo = 'E' AND k.egreso = 1))
   ORDER BY k.desc_larga, k.id_concepto;
END $$

-- ---------------------------------------------------------------- the one-call issue

-- Field n (from 1, after the line's kind) of a "C|"/"D|" line of the document text.
DROP FUNCTION IF EXISTS docemi_campo $$
CREATE FUNCTION docemi_campo(p_linea TEXT, p_n INT) RETURNS TEXT DETERMINISTIC
RETURN TRIM(SUBSTRING_INDEX(SUBSTRING_INDEX(p_linea, '|', p_n + 1), '|', -1)) $$

-- An amount field; a malformed one refuses the document.
DROP FUNCTION IF EXISTS docemi_monto $$
CREATE FUNCTION docemi_monto(p_linea TEXT, p_n INT) RETURNS DECIMAL(30,10) DETERMINISTIC
BEGIN
  DECLARE v TEXT DEFAULT docemi_campo(p_linea, p_n);
  IF v NOT REGEXP '^-?[0-9]{1,18}([.][0-9]{1,10})?$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El texto del documento lleva un monto mal escrito';
  END IF;
  RETURN CAST(v AS DECIMAL(30,10));
END $$

-- A date field (yyyy-mm-dd; empty is the empty date); a malformed or impossible one refuses it.
DROP FUNCTION IF EXISTS docemi_fecha $$
CREATE FUNCTION docemi_fecha(p_linea TEXT, p_n INT) RETURNS DATE DETERMINISTIC
BEGIN
  DECLARE v TEXT DEFAULT docemi_campo(p_linea, p_n);
  DECLARE f DATE DEFAULT NULL;
  IF v = '' THEN
    RETURN '1900-01-01';
  END IF;
  IF v REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN
    SET f = STR_TO_DATE(v, '%Y-%m-%d');
  END IF;
  IF f IS NULL OR DATE_FORMAT(f, '%Y-%m-%d') <> v THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El texto del documento lleva una fecha mal escrita';
  END IF;
  RETURN f;
END $$

-- A flag field: one digit.
DROP FUNCTION IF EXISTS docemi_bandera $$
CREATE FUNCTION docemi_bandera(p_linea TEXT, p_n INT) RETURNS INT DETERMINISTIC
BEGIN
  DECLARE v TEXT DEFAULT docemi_campo(p_linea, p_n);
  IF v NOT REGEXP '^[0-9]$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El texto del documento lleva una marca mal escrita';
  END IF;
  RETURN CAST(v AS UNSIGNED);
END $$

-- Writes a document text ("C|" header, up to 99 "D|" lines, each ended by CR) inside the caller's
-- transaction, or refuses it with SIGNAL (the caller rolls back). The server draws the header's and
-- the lines' ids and the series' next number. A line naming a real order line pays it: that line,
-- locked, must still owe what is paid (same sign, no more in absolute value, whole cents); its
-- balance falls by the line's total and it names the fund, and its header falls by the same.
-- Locks in the money paths' order (docs/datos.md): order headers, their lines, the sessions, then
-- the series and DTE01, DTE02; a caller that locks what its operation treats does so before. With
-- p_libera_movcaja 1 each paid line also loses the older model's paying line (id_regmovcaja), as
-- the person voucher with part payments leaves it.
DROP PROCEDURE IF EXISTS docemi_escribir_texto $$
CREATE PROCEDURE docemi_escribir_texto(IN p_texto LONGTEXT, IN p_libera_movcaja TINYINT, OUT p_id_documento VARCHAR(10))
BEGIN
  DECLARE v_texto LONGTEXT DEFAULT REPLACE(IFNULL(p_texto, ''), '\n', '');
  DECLARE v_cab TEXT;
  DECLARE v_linea TEXT;
  DECLARE v_n, v_i, v_lineas, v_num, v_cuenta INT DEFAULT 0;
  DECLARE v_ultimo BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho INT;
  DECLARE v_id, v_correl VARCHAR(30);
  DECLARE v_serie VARCHAR(3);
  DECLARE v_doctrib VARCHAR(3);
  DECLARE v_usuario VARCHAR(10);
  DECLARE v_pagos BOOLEAN;

  -- The text: a final CR ends the last line; what follows it must be nothing.
  IF RIGHT(v_texto, 1) = CHAR(13) THEN
    SET v_texto = LEFT(v_texto, CHAR_LENGTH(v_texto) - 1);
  END IF;
  SET v_lineas = CHAR_LENGTH(v_texto) - CHAR_LENGTH(REPLACE(v_texto, CHAR(13), '')) + 1;
  SET v_cab = SUBSTRING_INDEX(v_texto, CHAR(13), 1);
  IF LEFT(v_cab, 2) <> 'C|' OR CHAR_LENGTH(v_cab) - CHAR_LENGTH(REPLACE(v_cab, '|', '')) <> 49 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El texto del documento no empieza con su cabecera';
  END IF;
  IF v_lineas - 1 > 99 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Un documento lleva a lo más 99 líneas';
  END IF;

  -- The working table stays with the connection, emptied here: creating or dropping a temporary
  -- table makes the server parse every stored routine of the session again at its next call
  -- (a millisecond and more for this one).
  CREATE TEMPORARY TABLE IF NOT EXISTS tmp_docemi_det (
    n INT PRIMARY KEY, id_registro VARCHAR(10), id_detorden VARCHAR(10), id_concepto VARCHAR(4),
    desc_concepto VARCHAR(400), adicional_concepto VARCHAR(400), subtotal DECIMAL(30,10), impuesto DECIMAL(30,10),
    exonerado DECIMAL(30,10), inafecto DECIMAL(30,10), total DECIMAL(30,10), id_caja VARCHAR(10), estado INT,
    fecmovcj DATE, contabilizado INT, percontab VARCHAR(6), id_control VARCHAR(10), orden VARCHAR(10),
    KEY (id_detorden)) ENGINE=InnoDB;  -- rolled back with the caller's transaction, so a refusal
                                        -- raises no warning before its own condition
  DELETE FROM tmp_docemi_det;
  SET v_i = 2;
  WHILE v_i <= v_lineas DO
    SET v_linea = SUBSTRING_INDEX(SUBSTRING_INDEX(v_texto, CHAR(13), v_i), CHAR(13), -1);
    IF LEFT(v_linea, 2) <> 'D|' OR CHAR_LENGTH(v_linea) - CHAR_LENGTH(REPLACE(v_linea, '|', '')) <> 18 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El texto del documento lleva una línea mal escrita';
    END IF;
    INSERT INTO tmp_docemi_det VALUES (v_i - 1, '', docemi_campo(v_linea, 3), docemi_campo(v_linea, 4),
      docemi_campo(v_linea, 5), docemi_campo(v_linea, 6), docemi_monto(v_linea, 7), docemi_monto(v_linea, 8),
      docemi_monto(v_linea, 9), docemi_monto(v_linea, 10), docemi_monto(v_linea, 11), docemi_campo(v_linea, 12),
      docemi_bandera(v_linea, 13), docemi_fecha(v_linea, 14), docemi_bandera(v_linea, 15), docemi_campo(v_linea, 16),
      docemi_campo(v_linea, 17), NULL);
    SET v_i = v_i + 1;
  END WHILE;
  SET v_n = v_lineas - 1;
  -- The header's values, checked before anything is locked.
  SET v_doctrib = docemi_campo(v_cab, 3), v_serie = docemi_campo(v_cab, 4), v_usuario = docemi_campo(v_cab, 27);
  DO docemi_fecha(v_cab, 7), docemi_monto(v_cab, 12), docemi_monto(v_cab, 13), docemi_monto(v_cab, 14),
     docemi_monto(v_cab, 15), docemi_monto(v_cab, 16), docemi_monto(v_cab, 17), docemi_monto(v_cab, 18),
     docemi_monto(v_cab, 19), docemi_bandera(v_cab, 20), docemi_bandera(v_cab, 21), docemi_fecha(v_cab, 26),
     docemi_bandera(v_cab, 28), docemi_fecha(v_cab, 31), docemi_fecha(v_cab, 32), docemi_fecha(v_cab, 34),
     docemi_monto(v_cab, 35), docemi_monto(v_cab, 36), docemi_fecha(v_cab, 40), docemi_fecha(v_cab, 41),
     docemi_fecha(v_cab, 42), docemi_monto(v_cab, 46), docemi_monto(v_cab, 47);
  UPDATE tmp_docemi_det SET id_detorden = '' WHERE id_detorden = 'XXXXXXXXXX';

  -- The orders paid, then their lines, each step in key order (a document that pays none, such
  -- as the parking voucher, skips the whole step).
  SET v_pagos = EXISTS (SELECT 1 FROM tmp_docemi_det WHERE id_detorden <> '');
  IF v_pagos THEN
    UPDATE tmp_docemi_det t JOIN cja_recibo_det d ON d.id_registro = t.id_detorden SET t.orden = d.id_cabecera
     WHERE t.id_detorden <> '';
    IF EXISTS (SELECT 1 FROM tmp_docemi_det WHERE id_detorden <> '' AND orden IS NULL) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Una línea del documento paga una línea de orden que no existe';
    END IF;
    SELECT COUNT(*) INTO v_cuenta FROM cja_recibo_cab
     WHERE id_registro IN (SELECT orden FROM tmp_docemi_det WHERE orden IS NOT NULL) ORDER BY id_registro FOR UPDATE;
    SELECT COUNT(*) INTO v_cuenta FROM cja_recibo_det
     WHERE id_registro IN (SELECT id_detorden FROM tmp_docemi_det WHERE id_detorden <> '') ORDER BY id_registro FOR UPDATE;
    -- The order was read before its lock: a line deleted or moved meanwhile (the payment panel)
    -- must not lower a header that no longer holds it.
    IF EXISTS (SELECT 1 FROM tmp_docemi_det t LEFT JOIN cja_recibo_det d ON d.id_registro = t.id_detorden
                WHERE t.id_detorden <> '' AND (d.id_registro IS NULL OR d.id_cabecera <> t.orden)) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Una línea del documento paga una línea de orden que no existe';
    END IF;
    IF (SELECT COUNT(*) FROM tmp_docemi_det WHERE id_detorden <> '')
       <> (SELECT COUNT(DISTINCT id_detorden) FROM tmp_docemi_det WHERE id_detorden <> '') THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento paga dos veces una misma línea de orden';
    END IF;
    IF EXISTS (SELECT 1 FROM tmp_docemi_det t JOIN cja_recibo_det d ON d.id_registro = t.id_detorden
                WHERE t.id_detorden <> ''
                  AND NOT (t.total = ROUND(t.total, 2) AND t.total <> 0 AND SIGN(t.total) = SIGN(d.saldo)
                           AND ABS(t.total) <= ABS(d.saldo))) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
        'Una línea de orden ya no tiene el saldo que se paga: fue pagada o modificada después de cargarla';
    END IF;
  END IF;
  -- The sessions the money moves in: open, the user's, of the line's fund.
  SELECT COUNT(*) INTO v_cuenta FROM cja_control_caja
   WHERE id_control IN (SELECT id_control FROM tmp_docemi_det WHERE id_control <> '') ORDER BY id_control
   LOCK IN SHARE MODE;
  IF EXISTS (SELECT 1 FROM tmp_docemi_det t LEFT JOIN cja_control_caja c ON c.id_control = t.id_control
              WHERE t.id_control <> '' AND (c.id_control IS NULL OR c.estado <> 1)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La caja está cerrada: no se puede registrar un documento en ella';
  END IF;
  IF EXISTS (SELECT 1 FROM tmp_docemi_det t JOIN cja_control_caja c ON c.id_control = t.id_control
              WHERE c.id_fondo <> t.id_caja OR c.id_usuario <> v_usuario) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La caja de la línea no es la abierta por el usuario en ese fondo';
  END IF;
  -- Then their funds, whose balances move at the end.
  SELECT COUNT(*) INTO v_cuenta FROM cja_fondoopera_cab
   WHERE id_fondo IN (SELECT id_caja FROM tmp_docemi_det WHERE id_caja <> '') ORDER BY id_fondo FOR UPDATE;

  -- Counters last: the series' number, then DTE01 and DTE02. The series is checked by the update
  -- itself: a read of it first would hold a shared lock that two workstations could not both
  -- raise to the update's.
  UPDATE ctb_serie_doc SET correlativo = LAST_INSERT_ID(correlativo + 1) WHERE id_serie = v_serie AND id_documento = v_doctrib;
  IF ROW_COUNT() <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La serie no es del tipo de documento';
  END IF;
  SET v_num = LAST_INSERT_ID();
  SET v_correl = LPAD(v_num, 8, '0');
  CALL gen_nuevo_indice('DTE01', v_id);
  IF v_n > 0 THEN
    CALL gen_nuevos_indices('DTE02', v_n, v_ultimo, v_prefijo, v_ancho);
    UPDATE tmp_docemi_det SET id_registro = gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_n + n);
  END IF;

  INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, id_serie, serie, correlativo, fec_emision,
      id_persona, numdni, numruc, razsocial, subtotal, total_inafecto, total_exonerado, impuesto, total, dscto_sinimp,
      dscto_impuesto, saldo, envio_sunat, resp_sunat, estado_sunat, id_doc_sustento, serdoc_sustento, numdoc_sutento,
      fecemi_docsustento, id_user_genera, estado, id_user_anula, motv_anulacion, fec_registro, fec_anula, fpago, fecvenc,
      monto_recibido, monto_vuelto, id_puesto, autoriza, glosa, feccarga, fecenvio, fecgen, id_resumencomp,
      id_docreferencia, id_detraccion, porc_detraccion, monto_detraccion, coddeposito)
    VALUES (v_id, docemi_campo(v_cab, 2), v_doctrib, v_serie, docemi_campo(v_cab, 5), v_correl, docemi_fecha(v_cab, 7),
      docemi_campo(v_cab, 8), docemi_campo(v_cab, 9), docemi_campo(v_cab, 10), docemi_campo(v_cab, 11),
      docemi_monto(v_cab, 12), docemi_monto(v_cab, 13), docemi_monto(v_cab, 14), docemi_monto(v_cab, 15),
      docemi_monto(v_cab, 16), docemi_monto(v_cab, 17), docemi_monto(v_cab, 18), docemi_monto(v_cab, 19),
      docemi_bandera(v_cab, 20), docemi_bandera(v_cab, 21), docemi_campo(v_cab, 22), docemi_campo(v_cab, 23),
      docemi_campo(v_cab, 24), docemi_campo(v_cab, 25), docemi_fecha(v_cab, 26), v_usuario, docemi_bandera(v_cab, 28),
      docemi_campo(v_cab, 29), docemi_campo(v_cab, 30), docemi_fecha(v_cab, 31), docemi_fecha(v_cab, 32),
      docemi_campo(v_cab, 33), docemi_fecha(v_cab, 34), docemi_monto(v_cab, 35), docemi_monto(v_cab, 36),
      docemi_campo(v_cab, 37), docemi_campo(v_cab, 38), docemi_campo(v_cab, 39), docemi_fecha(v_cab, 40),
      docemi_fecha(v_cab, 41), docemi_fecha(v_cab, 42), IF(CHAR_LENGTH(docemi_campo(v_cab, 43)) = 0, '0000000000', docemi_campo(v_cab, 43)),
      IF(CHAR_LENGTH(docemi_campo(v_cab, 44)) = 0, '0000000000', docemi_campo(v_cab, 44)), docemi_campo(v_cab, 45), docemi_monto(v_cab, 46),
      docemi_monto(v_cab, 47), docemi_campo(v_cab, 48));
  INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_detorden, id_concepto, desc_concepto,
      adicional_concepto, subtotal, impuesto, exonerado, inafecto, total, id_caja, estado, fecmovcj, contabilizado,
      percontab, id_control)
    SELECT id_registro, v_id, id_detorden, id_concepto, desc_concepto, adicional_concepto, subtotal, impuesto, exonerado,
           inafecto, total, id_caja, estado, fecmovcj, contabilizado, percontab, id_control
      FROM tmp_docemi_det ORDER BY n;
  IF v_pagos THEN
    UPDATE cja_recibo_det d JOIN tmp_docemi_det t ON t.id_detorden = d.id_registro
       SET d.saldo = d.saldo - t.total, d.id_fondo_cab = t.id_caja,
           d.id_regmovcaja = IF(p_libera_movcaja = 1, '', d.id_regmovcaja);
    UPDATE cja_recibo_cab c
      JOIN (SELECT orden, SUM(total) AS pagado FROM tmp_docemi_det WHERE orden IS NOT NULL GROUP BY orden) t
        ON t.orden = c.id_registro
       SET c.saldo = c.saldo - t.pagado;
  END IF;
  CALL cja_mover_fondos_documentos('[]', v_id, '');
  SET p_id_documento = v_id;
END $$

-- The same in a transaction of its own, refused with SIGNAL and nothing written.
DROP PROCEDURE IF EXISTS docemi_emitir_documento $$
CREATE PROCEDURE docemi_emitir_documento(IN p_texto LONGTEXT, IN p_libera_movcaja TINYINT, OUT p_id_documento VARCHAR(10))
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  CALL docemi_escribir_texto(p_texto, p_libera_movcaja, p_id_documento);
  COMMIT;
END $$

DROP PROCEDURE IF EXISTS docemi_emitir_texto $$
CREATE PROCEDURE docemi_emitir_texto(IN p_texto LONGTEXT, OUT p_id_documento VARCHAR(10))
BEGIN
  CALL docemi_emitir_documento(p_texto, 0, p_id_documento);
END $$

-- Issues a document text ("D", with docemi_emitir_documento's p_libera_movcaja) or a parking text
-- ("P") in a transaction of its own. A deadlock's victim (rolled back whole, series included) is
-- issued again, up to three times: the one-call answers hide every failure from the gateway,
-- which would otherwise retry it.
DROP PROCEDURE IF EXISTS docemi_emitir_reintentando $$
CREATE PROCEDURE docemi_emitir_reintentando(IN p_clase CHAR(1), IN p_texto LONGTEXT, IN p_libera_movcaja TINYINT,
                                            OUT p_id_documento VARCHAR(10))
BEGIN
  DECLARE v_intento INT DEFAULT 0;
  DECLARE v_hecho INT DEFAULT 0;
  WHILE NOT v_hecho DO
    SET v_intento = v_intento + 1;
    BEGIN
      DECLARE EXIT HANDLER FOR 1213
      BEGIN
        ROLLBACK;
        IF v_intento >= 3 THEN
          RESIGNAL;
        END IF;
      END;
      IF p_clase = 'P' THEN
        CALL docemi_emitir_cochera(p_texto, p_id_documento);
      ELSE
        CALL docemi_emitir_documento(p_texto, p_libera_movcaja, p_id_documento);
      END IF;
      SET v_hecho = 1;
    END;
  END WHILE;
END $$

-- The voucher screen's one call: one row, estado 1 and the new document's id in `error`, or
-- estado 0 and the reason, with nothing written.
DROP PROCEDURE IF EXISTS docemitir_procesar_file_comprobante $$
CREATE PROCEDURE docemitir_procesar_file_comprobante(IN p_texto LONGTEXT)
BEGIN
  CALL docemitir_procesar_comprobante(p_texto, 0);
END $$

-- The same answer, with the choice of docemi_emitir_documento's p_libera_movcaja.
DROP PROCEDURE IF EXISTS docemitir_procesar_comprobante $$
CREATE PROCEDURE docemitir_procesar_comprobante(IN p_texto LONGTEXT, IN p_libera_movcaja TINYINT)
BEGIN
  DECLARE v_id VARCHAR(10);
  DECLARE v_error TEXT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    GET DIAGNOSTICS CONDITION 1 v_error = MESSAGE_TEXT;
    ROLLBACK;
    SELECT 0 AS estado, IFNULL(v_error, '') AS error;
  END;
  CALL docemi_emitir_reintentando('D', p_texto, p_libera_movcaja, v_id);
  SELECT 1 AS estado, v_id AS error;
END $$

-- The same document text from a file, refused with SIGNAL.
DROP PROCEDURE IF EXISTS docemi_procesar_cadena $$
CREATE PROCEDURE docemi_procesar_cadena(IN p_texto LONGTEXT)
BEGIN
  DECLARE v_id VARCHAR(10);
  CALL docemi_emitir_texto(p_texto, v_id);
END $$

-- ---------------------------------------------------------------- the parking voucher

-- The unbilled sheet lines of a payment form ("CT" cash, "CR" credit) whose sheet date lies in the
-- range (given in either order), for the voucher screen: none ticked at first.
DROP PROCEDURE IF EXISTS cochera_items_x_facturar $$
CREATE PROCEDURE cochera_items_x_facturar(IN p_forma_pago CHAR(2), IN p_desde DATE, IN p_hasta DATE)
BEGIN
  SELECT '0' AS sel, fecha, id_plantilla, placa, tipo_vehiculo, importe, id_regitro, id_tipo AS tvehc
    FROM chc_lineas_x_facturar
   WHERE forma_pago = p_forma_pago AND fecha BETWEEN LEAST(p_desde, p_hasta) AND GREATEST(p_desde, p_hasta)
   ORDER BY fecha, id_plantilla, id_regitro;
END $$

-- Reads a parking document text (a "C|" line of 15 fields, one "D|" line per vehicle type with its
-- count and amount, one "I|" line per sheet line, each ended by CR) into tmp_coch_lineas (the sheet
-- lines named, each once, in key order) and tmp_coch_tipos (the "D" lines), or refuses it with
-- SIGNAL. Both are MEMORY tables (an InnoDB one costs more to fill than the lock it serves), so
-- this runs before the transaction: a rollback cannot undo them and would warn ahead of the reason.
DROP PROCEDURE IF EXISTS docemi_leer_cochera $$
CREATE PROCEDURE docemi_leer_cochera(IN p_texto LONGTEXT)
BEGIN
  DECLARE v_texto LONGTEXT DEFAULT IFNULL(p_texto, '');
  DECLARE v_cab, v_resto, v_items_texto, v_tipos_texto LONGTEXT;
  DECLARE v_items, v_pos INT DEFAULT 0;

  -- Both stay with the connection, emptied here (as tmp_docemi_det: creating or dropping one
  -- would make the server parse the session's routines again).
  CREATE TEMPORARY TABLE IF NOT EXISTS tmp_coch_lineas (linea VARCHAR(10) NOT NULL, PRIMARY KEY USING HASH (linea))
    ENGINE=MEMORY;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmp_coch_tipos (
    n INT PRIMARY KEY, tipo VARCHAR(3), cantd INT, monto DECIMAL(18,2), UNIQUE KEY (tipo)) ENGINE=MEMORY;
  DELETE FROM tmp_coch_lineas;
  DELETE FROM tmp_coch_tipos;

  -- The text: every line ends with CR (the gateway trims the last one away); no LF, no quote,
  -- backslash or control character outside the header (the lines are split as JSON arrays).
  IF RIGHT(v_texto, 1) <> CHAR(13) THEN
    SET v_texto = CONCAT(v_texto, CHAR(13));
  END IF;
  IF LOCATE('\n', v_texto) > 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El texto del comprobante de cochera está mal escrito';
  END IF;
  SET v_cab = SUBSTRING_INDEX(v_texto, CHAR(13), 1);
  SET v_resto = SUBSTRING(v_texto, CHAR_LENGTH(v_cab) + 2);
  SET v_resto = LEFT(v_resto, CHAR_LENGTH(v_resto) - 1);
  IF LEFT(v_cab, 2) <> 'C|' OR CHAR_LENGTH(v_cab) - CHAR_LENGTH(REPLACE(v_cab, '|', '')) <> 14 OR v_resto = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El texto del comprobante de cochera está mal escrito';
  END IF;
  -- "D" lines first, then "I" lines: the "I" part checked whole (a sheet line's id each) and
  -- split at once into the ids; the few "D" lines each with a three-digit count, a type and an
  -- amount of two decimals without sign or leading zeros.
  SET v_pos = LOCATE(CONCAT(CHAR(13), 'I|'), CONCAT(CHAR(13), v_resto));
  SET v_items_texto = IF(v_pos = 0, '', SUBSTRING(v_resto, v_pos));
  SET v_tipos_texto = IF(v_pos <= 1, '', LEFT(v_resto, v_pos - 2));
  IF v_tipos_texto = '' OR REPLACE(v_tipos_texto, CHAR(13), '') REGEXP '["\\\\[:cntrl:]]'
     OR v_items_texto NOT REGEXP '^I[|][^|"\\\\[:cntrl:]]{1,10}(\rI[|][^|"\\\\[:cntrl:]]{1,10})*$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El texto del comprobante de cochera está mal escrito';
  END IF;
  SET v_items = CHAR_LENGTH(v_items_texto) - CHAR_LENGTH(REPLACE(v_items_texto, CHAR(13), '')) + 1;
  -- In key order (a MEMORY table is scanned in the order its rows went in), so the lock that
  -- scans them takes the sheet lines in that order.
  INSERT INTO tmp_coch_lineas
    SELECT j.linea FROM JSON_TABLE(CONCAT('["', REPLACE(SUBSTRING(v_items_texto, 3), CONCAT(CHAR(13), 'I|'), '","'), '"]'),
                                   '$[*]' COLUMNS (linea VARCHAR(10) PATH '$')) j
     GROUP BY j.linea ORDER BY j.linea;
  IF ROW_COUNT() <> v_items THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Una línea de cochera del comprobante no existe o está repetida';
  END IF;
  INSERT INTO tmp_coch_tipos (n, tipo, cantd, monto)
    SELECT n, IF(ok, docemi_campo(linea, 2), NULL), IF(ok, CAST(docemi_campo(linea, 1) AS UNSIGNED), 0),
           IF(ok, CAST(docemi_campo(linea, 3) AS DECIMAL(18,2)), 0)
      FROM (SELECT j.n, j.linea, j.linea REGEXP '^D[|][0-9]{3}[|][^|]{1,3}[|](0|[1-9][0-9]{0,6})[.][0-9]{2}$' AS ok
              FROM JSON_TABLE(CONCAT('["', REPLACE(v_tipos_texto, CHAR(13), '","'), '"]'), '$[*]'
                              COLUMNS (n FOR ORDINALITY, linea VARCHAR(200) PATH '$')) j) d;
  IF EXISTS (SELECT 1 FROM tmp_coch_tipos WHERE tipo IS NULL) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El texto del comprobante de cochera está mal escrito';
  END IF;
END $$

-- Writes the parking text read by docemi_leer_cochera as an issued document inside the caller's
-- transaction, or refuses it with SIGNAL. The sheet lines are locked first (in key order) and
-- must exist and be unbilled; each "D" line must be what the locked lines of that type give
-- (count and sum), and the header's amounts the tax split of their sum under the IGV option:
-- "1" the tariffs include the tax (base = sum / (1 + rate) in cents), "2" they do not (total =
-- sum x (1 + rate) in cents). The document is a cash one of concept prc01 with one line per
-- vehicle type, each split on its own amount; the cent the roundings leave between the lines and
-- the header goes on the largest line, so the header is the sum of its lines. The document itself
-- is written by docemi_escribir_texto (sessions, series, ids); then the lines are marked.
DROP PROCEDURE IF EXISTS docemi_escribir_cochera $$
CREATE PROCEDURE docemi_escribir_cochera(IN p_texto LONGTEXT, IN p_serie VARCHAR(10), OUT p_id_documento VARCHAR(10))
BEGIN
  DECLARE v_cab TEXT DEFAULT SUBSTRING_INDEX(IFNULL(p_texto, ''), CHAR(13), 1);
  DECLARE v_tasa DECIMAL(16,6) DEFAULT gen_parametro_numero('set05') / 100;
  DECLARE v_concepto VARCHAR(4) DEFAULT LEFT(gen_parametro('prc01'), 4);
  DECLARE v_opcion, v_fecha, v_usuario, v_control, v_fondo, v_doctrib VARCHAR(200);
  DECLARE v_suma, v_sub, v_igv, v_total, v_sub_lineas, v_total_lineas DECIMAL(18,2);
  DECLARE v_items, v_cuenta, v_facturadas, v_grupos, v_distintos, v_tipos, v_rango INT DEFAULT 0;
  DECLARE v_mayor INT;
  DECLARE v_primera, v_ultima VARCHAR(10);
  DECLARE v_doc LONGTEXT;
  DECLARE v_id VARCHAR(10);

  SET v_control = docemi_campo(v_cab, 1), v_fondo = docemi_campo(v_cab, 2), v_doctrib = docemi_campo(v_cab, 3),
      v_fecha = DATE_FORMAT(docemi_fecha(v_cab, 5), '%Y-%m-%d'), v_opcion = docemi_campo(v_cab, 13),
      v_usuario = SUBSTRING_INDEX(v_cab, '|', -1);
  IF v_opcion NOT IN ('1', '2') OR v_fecha = '1900-01-01' OR v_control = '' OR v_fondo = '' OR CHAR_LENGTH(v_control) > 10
     OR CHAR_LENGTH(v_fondo) > 10 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El texto del comprobante de cochera está mal escrito';
  END IF;

  -- The sheet lines, locked in key order by the scan of their ids, and grouped under their locks
  -- by the vehicle's current type (read, not locked: a subquery's rows take no lock), each group
  -- held against its "D" line.
  SELECT COUNT(*) INTO v_items FROM tmp_coch_lineas;
  SELECT COUNT(*) INTO v_tipos FROM tmp_coch_tipos;
  SELECT IFNULL(SUM(g.cuenta), 0), IFNULL(SUM(g.facturadas), 0), COUNT(t.n),
         IFNULL(SUM(t.n IS NULL OR g.cuenta <> t.cantd OR g.suma <> t.monto), 0)
    INTO v_cuenta, v_facturadas, v_grupos, v_distintos
    FROM (SELECT (SELECT v.tipo FROM chc_vehiculos v WHERE v.placa = d.placa) AS tipo, COUNT(*) AS cuenta,
                 SUM(d.importe) AS suma, SUM(d.id_comprobante <> '0000000000') AS facturadas
            FROM tmp_coch_lineas l STRAIGHT_JOIN chc_cochera_detalle d ON d.id_regitro = l.linea
           GROUP BY 1 FOR UPDATE) g
    LEFT JOIN tmp_coch_tipos t ON t.tipo = g.tipo;
  IF v_cuenta <> v_items THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Una línea de cochera del comprobante no existe o está repetida';
  END IF;
  IF v_facturadas > 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Una línea de cochera del comprobante ya está facturada';
  END IF;
  IF v_distintos > 0 OR v_grupos <> v_tipos THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
      'Las líneas de cochera no suman lo que dice el comprobante: cambiaron después de cargarlas';
  END IF;
  SELECT SUM(monto) INTO v_suma FROM tmp_coch_tipos;
  IF v_opcion = '1' THEN
    SET v_total = v_suma, v_sub = ROUND(v_suma / (1 + v_tasa), 2);
  ELSE
    SET v_sub = v_suma, v_total = ROUND(v_suma * (1 + v_tasa), 2);
  END IF;
  SET v_igv = v_total - v_sub;
  IF v_total <= 0 OR docemi_monto(v_cab, 10) <> v_sub OR docemi_monto(v_cab, 11) <> v_igv
     OR docemi_monto(v_cab, 12) <> v_total THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
      'Los montos del comprobante de cochera no son el reparto del impuesto de sus líneas';
  END IF;

  -- One line per vehicle type, split on its own amount; the rounding's cent on the largest.
  SELECT n INTO v_mayor FROM tmp_coch_tipos ORDER BY monto DESC, n DESC LIMIT 1;
  SELECT SUM(IF(v_opcion = '1', ROUND(monto / (1 + v_tasa), 2), monto)),
         SUM(IF(v_opcion = '1', monto, ROUND(monto * (1 + v_tasa), 2)))
    INTO v_sub_lineas, v_total_lineas FROM tmp_coch_tipos;

  -- The issued document's text: a cash document of the customer, its lines in the summary's order.
  SET v_doc = CONCAT('C||I|', v_doctrib, '|', docemi_campo(v_cab, 4), '|', p_serie, '||', v_fecha, '|',
                     CONCAT_WS('|', docemi_campo(v_cab, 6), docemi_campo(v_cab, 7), docemi_campo(v_cab, 8),
                               docemi_campo(v_cab, 9), v_sub, '0.00', '0.00', v_igv, v_total, '0.00', '0.00', '0.00',
                               '0', '0', '000', '', '', '', '', v_usuario, '1', '', '', DATE_FORMAT(CURDATE(), '%Y-%m-%d'),
                               '', 'CT0', v_fecha, v_total, '0.00', '', '',
                               'COMPROBANTE GENERADO POR REGISTRO DE INGRESO A COCHERA', '', '', '', '0000000000',
                               '0000000000', '', '0.00', '0.00', ''), '|', CHAR(13));
  -- Each piece no longer than its column: a line that might pass 512 characters would sort the
  -- lines in an on-disk table (3 ms).
  SELECT CONCAT(v_doc, GROUP_CONCAT(
           CONCAT('D|||XXXXXXXXXX|', v_concepto, '|SERVICIO DE COHERA|', LPAD(x.cantd, 3, '0'), ' ', x.descripcion, '|',
                  x.subtotal, '|', x.total - x.subtotal, '|0.00|0.00|', x.total, '|', LEFT(v_fondo, 10), '|1|',
                  LEFT(v_fecha, 10), '|0|XXXXXX|', LEFT(v_control, 10), '|', CHAR(13))
           ORDER BY x.n SEPARATOR ''))
    INTO v_doc
    FROM (SELECT t.n, t.cantd, IFNULL((SELECT TRIM(k.descripcion) FROM chc_tipoautos k WHERE k.id_tipo = t.tipo), '') AS descripcion,
                 IF(v_opcion = '1', ROUND(t.monto / (1 + v_tasa), 2), t.monto) + IF(t.n = v_mayor, v_sub - v_sub_lineas, 0) AS subtotal,
                 IF(v_opcion = '1', t.monto, ROUND(t.monto * (1 + v_tasa), 2)) + IF(t.n = v_mayor, v_total - v_total_lineas, 0) AS total
            FROM tmp_coch_tipos t) x;
  CALL docemi_escribir_texto(v_doc, 0, v_id);

  -- A join: an UPDATE with an IN subquery reads the whole table. A joined update looks each line
  -- up and then updates it in a second pass; lines that fill a key range alone (a sheet billed
  -- whole) are updated as the range is read, the joined table only keeping out a line written
  -- into the range since.
  SELECT MIN(linea), MAX(linea) INTO v_primera, v_ultima FROM tmp_coch_lineas;
  SET v_cuenta = v_items + 1;
  SELECT COUNT(*) INTO v_rango
    FROM (SELECT 1 FROM chc_cochera_detalle WHERE id_regitro BETWEEN v_primera AND v_ultima LIMIT v_cuenta) r;
  IF v_rango = v_items THEN
    UPDATE chc_cochera_detalle d STRAIGHT_JOIN tmp_coch_lineas t ON t.linea = d.id_regitro SET d.id_comprobante = v_id
     WHERE d.id_regitro BETWEEN v_primera AND v_ultima;
  ELSE
    UPDATE chc_cochera_detalle d JOIN tmp_coch_lineas t ON t.linea = d.id_regitro SET d.id_comprobante = v_id;
  END IF;
  SET p_id_documento = v_id;
END $$

-- A parking text in a transaction of its own, or refused with SIGNAL and nothing written. The
-- document type and the series' text are read before the transaction, and so is the text: a read
-- inside it would hold shared locks that two workstations could not both raise to the series
-- update.
DROP PROCEDURE IF EXISTS docemi_emitir_cochera $$
CREATE PROCEDURE docemi_emitir_cochera(IN p_texto LONGTEXT, OUT p_id_documento VARCHAR(10))
BEGIN
  DECLARE v_cab TEXT DEFAULT SUBSTRING_INDEX(IFNULL(p_texto, ''), CHAR(13), 1);
  DECLARE v_serie VARCHAR(10);
  -- A refusal here has nothing to roll back (a rollback would only warn about the working tables).
  CALL docemi_leer_cochera(p_texto);
  IF NOT EXISTS (SELECT 1 FROM ctb_doctributario WHERE id_doctrib = docemi_campo(v_cab, 3) AND emite = 1 AND afecto_igv = 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El tipo de documento no emite comprobantes afectos al impuesto';
  END IF;
  SET v_serie = IFNULL((SELECT serie FROM ctb_serie_doc WHERE id_serie = docemi_campo(v_cab, 4)), '');
  BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
      ROLLBACK;
      RESIGNAL;
    END;
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    CALL docemi_escribir_cochera(p_texto, v_serie, p_id_documento);
    COMMIT;
  END;
END $$

-- The parking voucher's one call: one row, estado "1" and the new document's id, or estado "0"
-- with an empty id and the reason in `error`, nothing written.
DROP PROCEDURE IF EXISTS docemitir_comprobante_cochera $$
CREATE PROCEDURE docemitir_comprobante_cochera(IN p_texto LONGTEXT)
BEGIN
  DECLARE v_id VARCHAR(10);
  DECLARE v_error TEXT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    GET DIAGNOSTICS CONDITION 1 v_error = MESSAGE_TEXT;
    ROLLBACK;
    SELECT '0' AS estado, '' AS id_docgenerado, IFNULL(v_error, '') AS error;
  END;
  CALL docemi_emitir_reintentando('P', p_texto, 0, v_id);
  SELECT '1' AS estado, v_id AS id_docgenerado, '' AS error;
END $$

-- ---------------------------------------------------------------- payment panel

-- An order line that nothing has paid yet, deleted with its header lowered by its amount, in one
-- transaction under the header's lock and then the line's, so the header stays the sum of its
-- lines. A line paid meanwhile (in part too) is refused.
DROP PROCEDURE IF EXISTS cja_panel_eliminar_linea $$
CREATE PROCEDURE cja_panel_eliminar_linea(IN p_id_linea VARCHAR(10))
BEGIN
  DECLARE v_linea VARCHAR(10) DEFAULT TRIM(p_id_linea);
  DECLARE v_cab, v_cab_linea VARCHAR(10);
  DECLARE v_monto, v_saldo DECIMAL(16,6);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  START TRANSACTION;
  SELECT id_cabecera INTO v_cab FROM cja_recibo_det WHERE id_registro = v_linea;
  IF v_cab IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La linea de la orden de cobro no existe';
  END IF;
  SELECT id_registro INTO v_cab FROM cja_recibo_cab WHERE id_registro = v_cab FOR UPDATE;
  SELECT id_cabecera, monto, saldo INTO v_cab_linea, v_monto, v_saldo FROM cja_recibo_det
   WHERE id_registro = v_linea FOR UPDATE;
  IF v_cab_linea IS NULL OR v_cab_linea <> v_cab THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La linea de la orden de cobro no existe';
  END IF;
  IF v_monto <> v_saldo THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Este Iten no se pude eliminar';
  END IF;
  UPDATE cja_recibo_cab SET monto = monto - v_monto, saldo = saldo - v_monto WHERE id_registro = v_cab;
  DELETE FROM cja_recibo_det WHERE id_registro = v_linea;
  COMMIT;
END $$

-- An authorised discount on an order line: a negative line of the discount concept (ctb01)
-- naming the discounted line's concept, the header lowered by it and the log row, in one
-- transaction under the header's lock and then the line's. The discounted line must still owe at
-- least the amount, which is whole cents above zero. Answers the new line's id_registro.
DROP PROCEDURE IF EXISTS cja_panel_descuento $$
CREATE PROCEDURE cja_panel_descuento(IN p_id_orden VARCHAR(10), IN p_id_linea VARCHAR(10), IN p_monto DECIMAL(16,6),
                                     IN p_justifica VARCHAR(245), IN p_id_usuario VARCHAR(10), IN p_fecha DATE,
                                     IN p_hora VARCHAR(5), IN p_id_periodo VARCHAR(6))
BEGIN
  DECLARE v_cab, v_cab_linea VARCHAR(10);
  DECLARE v_concepto VARCHAR(4) DEFAULT LEFT(TRIM(IFNULL(gen_parametro('ctb01'), '')), 4);
  DECLARE v_origen VARCHAR(4);
  DECLARE v_saldo DECIMAL(16,6);
  DECLARE v_det, v_log VARCHAR(30);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  IF p_monto IS NULL OR p_monto <= 0 OR p_monto <> ROUND(p_monto, 2) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ingrese Monto a descontar';
  END IF;
  IF TRIM(IFNULL(p_justifica, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ingrese justificación';
  END IF;
  IF v_concepto = '' OR NOT EXISTS (SELECT 1 FROM cja_conceptos WHERE id_concepto = v_concepto) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El concepto de descuento (ctb01) no esta registrado';
  END IF;
  START TRANSACTION;
  SELECT id_registro INTO v_cab FROM cja_recibo_cab WHERE id_registro = TRIM(p_id_orden) FOR UPDATE;
  IF v_cab IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La orden de cobro no existe';
  END IF;
  SELECT id_cabecera, id_concepto, saldo INTO v_cab_linea, v_origen, v_saldo FROM cja_recibo_det
   WHERE id_registro = TRIM(p_id_linea) FOR UPDATE;
  IF v_cab_linea IS NULL OR v_cab_linea <> v_cab THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La linea de la orden de cobro no existe';
  END IF;
  IF v_saldo < p_monto THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El descuento no puede ser mayor al saldo actual';
  END IF;
  CALL gen_nuevo_indice('CJA05', v_det);
  INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite,
                              id_concep_dscto, fecha)
    VALUES (v_det, v_cab, v_concepto, -p_monto, -p_monto, TRIM(p_id_periodo), TRIM(p_id_usuario), v_origen, p_fecha);
  UPDATE cja_recibo_cab SET monto = monto - p_monto, saldo = saldo - p_monto WHERE id_registro = v_cab;
  CALL gen_nuevo_indice('CJA15', v_log);
  -- The log's own rule: the session of the cashier who grants it.
  CALL cjabitacoradescuentos_Insertar(v_log, TRIM(p_id_linea), v_det, TRIM(p_justifica), TRIM(p_id_usuario), p_fecha,
                                      p_hora);
  COMMIT;
  SELECT v_det AS id_registro;
END $$

DELIMITER ;

-- ---------------------------------------------------------------- cancellations

DELIMITER $$

-- Locks an issued document for its cancellation (the first lock of the money paths) and refuses
-- one that does not exist, one already cancelled (state 0, or a cancellation date left by a
-- cancellation that kept it valid behind its credit note) and a credit note.
DROP PROCEDURE IF EXISTS docemi_bloquear_para_anular $$
CREATE PROCEDURE docemi_bloquear_para_anular(IN p_id_documento VARCHAR(10))
BEGIN
  DECLARE v_id VARCHAR(10);
  DECLARE v_estado INT;
  DECLARE v_anula DATE;
  DECLARE v_inverso INT;
  DECLARE v_tipo VARCHAR(3);
  SELECT id_documento, estado, fec_anula, id_doctrib INTO v_id, v_estado, v_anula, v_tipo
    FROM ctb_docemitidos_cab WHERE id_documento = p_id_documento FOR UPDATE;
  -- The type is read, not locked: a cancellation holds no type away from its editor.
  SELECT IFNULL(MAX(valor_inverso), 0) INTO v_inverso FROM ctb_doctributario WHERE id_doctrib = v_tipo;
  IF v_id IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento no existe';
  END IF;
  IF v_estado = 0 OR v_anula > '1900-01-01' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Este documento ya ha sido anulado';
  END IF;
  IF v_inverso = 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Este documento no se puede eliminar';
  END IF;
END $$

-- Gives every order line a locked document paid, and its order, back what the document's lines
-- paid, in relative updates under the orders' locks and then the lines', each in key order.
-- p_limpiar_fondo 1 also clears the order line's fund. Runs inside the caller's transaction,
-- before the document's lines lose their order link.
DROP PROCEDURE IF EXISTS docemi_devolver_saldos $$
CREATE PROCEDURE docemi_devolver_saldos(IN p_id_documento VARCHAR(10), IN p_limpiar_fondo INT)
BEGIN
  DECLARE v_cuenta INT;
  SELECT COUNT(*) INTO v_cuenta FROM cja_recibo_cab
   WHERE id_registro IN (SELECT d.id_cabecera FROM ctb_docemitidos_det l JOIN cja_recibo_det d ON d.id_registro = l.id_detorden
                          WHERE l.id_documento = p_id_documento AND l.id_detorden NOT IN ('', 'XXXXXXXXXX'))
   ORDER BY id_registro FOR UPDATE;
  SELECT COUNT(*) INTO v_cuenta FROM cja_recibo_det
   WHERE id_registro IN (SELECT id_detorden FROM ctb_docemitidos_det
                          WHERE id_documento = p_id_documento AND id_detorden NOT IN ('', 'XXXXXXXXXX'))
   ORDER BY id_registro FOR UPDATE;
  UPDATE cja_recibo_cab c
    JOIN (SELECT d.id_cabecera, SUM(l.total) AS pagado
            FROM ctb_docemitidos_det l JOIN cja_recibo_det d ON d.id_registro = l.id_detorden
           WHERE l.id_documento = p_id_documento AND l.id_detorden NOT IN ('', 'XXXXXXXXXX')
           GROUP BY d.id_cabecera) y ON y.id_cabecera = c.id_registro
     SET c.saldo = c.saldo + y.pagado;
  UPDATE cja_recibo_det d
    JOIN (SELECT id_detorden, SUM(total) AS pagado FROM ctb_docemitidos_det
           WHERE id_documento = p_id_documento AND id_detorden NOT IN ('', 'XXXXXXXXXX')
           GROUP BY id_detorden) y ON y.id_detorden = d.id_registro
     SET d.saldo = d.saldo + y.pagado, d.id_fondo_cab = IF(p_limpiar_fondo = 1, '', d.id_fondo_cab);
END $$

-- The next number of a credit note's series and the note's DTE01 id, last of the locks. The type
-- must be a credit-note type and the series one of its own (p_activa 1: an active one).
DROP PROCEDURE IF EXISTS docemi_numerar_nota $$
CREATE PROCEDURE docemi_numerar_nota(IN p_id_doctrib VARCHAR(3), IN p_id_serie VARCHAR(3), IN p_activa INT,
                                     OUT p_id VARCHAR(10), OUT p_serie VARCHAR(4), OUT p_correlativo VARCHAR(8))
BEGIN
  DECLARE v_id VARCHAR(30);
  IF NOT EXISTS (SELECT 1 FROM ctb_doctributario WHERE id_doctrib = p_id_doctrib AND valor_inverso = 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El tipo elegido no es de nota de crédito';
  END IF;
  SELECT serie INTO p_serie FROM ctb_serie_doc
   WHERE id_serie = p_id_serie AND id_documento = p_id_doctrib AND (p_activa = 0 OR activo = 1);
  IF p_serie IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Elija la serie de la nota de crédito';
  END IF;
  UPDATE ctb_serie_doc SET correlativo = LAST_INSERT_ID(correlativo + 1) WHERE id_serie = p_id_serie;
  SET p_correlativo = LPAD(LAST_INSERT_ID(), 8, '0');
  CALL gen_nuevo_indice('DTE01', v_id);
  SET p_id = v_id;
END $$

-- A credit note's lines: a copy of each line of the cancelled document as it now stands, in its
-- order, each with a new DTE02 id.
DROP PROCEDURE IF EXISTS docemi_copiar_lineas_nota $$
CREATE PROCEDURE docemi_copiar_lineas_nota(IN p_id_documento VARCHAR(10), IN p_id_nota VARCHAR(10))
BEGIN
  DECLARE v_n INT;
  DECLARE v_ultimo BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho INT;
  SELECT COUNT(*) INTO v_n FROM ctb_docemitidos_det WHERE id_documento = p_id_documento;
  IF v_n > 0 THEN
    CALL gen_nuevos_indices('DTE02', v_n, v_ultimo, v_prefijo, v_ancho);
    INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_detorden, id_concepto, desc_concepto,
        adicional_concepto, subtotal, impuesto, exonerado, inafecto, total, id_caja, estado, fecmovcj, contabilizado,
        percontab, id_control)
      SELECT gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_n + ROW_NUMBER() OVER (ORDER BY id_registro)), p_id_nota,
             id_detorden, id_concepto, desc_concepto, adicional_concepto, subtotal, impuesto, exonerado, inafecto, total,
             id_caja, estado, fecmovcj, contabilizado, percontab, id_control
        FROM ctb_docemitidos_det WHERE id_documento = p_id_documento ORDER BY id_registro;
  END IF;
END $$

-- The live cancellation (frm_anular_comprobante), one transaction: the document and every line
-- cancelled, the orders given back what its lines paid (their fund cleared) and, with a type and
-- series, its credit note: a copy of the cancelled header and lines pointing at it, numbered
-- here and born unsent, so a sales receipt's note goes in a later daily summary. One row:
-- id_documento (the note's, empty without one), serie, correlativo.
DROP PROCEDURE IF EXISTS docemi_anular_comprobante $$
CREATE PROCEDURE docemi_anular_comprobante(IN p_id_documento VARCHAR(10), IN p_id_usuario VARCHAR(10),
                                           IN p_motivo VARCHAR(240), IN p_fecha DATE, IN p_id_doctrib VARCHAR(3),
                                           IN p_id_serie VARCHAR(3))
BEGIN
  DECLARE v_doc VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_documento, ''));
  DECLARE v_motivo VARCHAR(240) DEFAULT TRIM(IFNULL(p_motivo, ''));
  DECLARE v_nota VARCHAR(10) DEFAULT '';
  DECLARE v_serie VARCHAR(4) DEFAULT '';
  DECLARE v_correl VARCHAR(8) DEFAULT '';
  DECLARE v_antes LONGTEXT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  IF v_motivo = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ingrese el sustento de la anuación';
  END IF;
  START TRANSACTION;
  CALL docemi_bloquear_para_anular(v_doc);
  CALL docemi_devolver_saldos(v_doc, 1);
  CALL cja_bloquear_fondos_documento(v_doc);
  SET v_antes = cja_fondos_documentos(v_doc, '');
  UPDATE ctb_docemitidos_cab SET estado = 0, fec_anula = p_fecha, id_user_anula = TRIM(p_id_usuario), motv_anulacion = v_motivo
   WHERE id_documento = v_doc;
  UPDATE ctb_docemitidos_det SET estado = 0 WHERE id_documento = v_doc;
  IF TRIM(IFNULL(p_id_doctrib, '')) <> '' THEN
    CALL docemi_numerar_nota(TRIM(p_id_doctrib), TRIM(IFNULL(p_id_serie, '')), 1, v_nota, v_serie, v_correl);
    INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, id_serie, serie, correlativo, fec_emision,
        id_persona, numdni, numruc, razsocial, subtotal, total_inafecto, total_exonerado, impuesto, total, dscto_sinimp,
        dscto_impuesto, saldo, envio_sunat, resp_sunat, estado_sunat, id_doc_sustento, serdoc_sustento, numdoc_sutento,
        fecemi_docsustento, id_user_genera, estado, id_user_anula, motv_anulacion, fec_registro, fec_anula, fpago, fecvenc,
        monto_recibido, monto_vuelto, id_puesto, autoriza, glosa, feccarga, fecenvio, fecgen, id_resumencomp,
        id_docreferencia, id_detraccion, porc_detraccion, monto_detraccion, coddeposito)
      SELECT v_nota, tipo_documento, TRIM(p_id_doctrib), TRIM(p_id_serie), v_serie, v_correl, p_fecha, id_persona, numdni,
             numruc, razsocial, subtotal, total_inafecto, total_exonerado, impuesto, total, dscto_sinimp, dscto_impuesto,
             saldo, 0, 0, '000', id_doc_sustento, serdoc_sustento, numdoc_sutento, fecemi_docsustento, id_user_genera, 1,
             id_user_anula, motv_anulacion, fec_registro, '1900-01-01', fpago, fecvenc, monto_recibido, monto_vuelto,
             id_puesto, autoriza, glosa, '1900-01-01', '1900-01-01', '1900-01-01', '0000000000', v_doc, id_detraccion,
             porc_detraccion, monto_detraccion, coddeposito
        FROM ctb_docemitidos_cab WHERE id_documento = v_doc;
    CALL docemi_copiar_lineas_nota(v_doc, v_nota);
  END IF;
  CALL cja_mover_fondos_documentos(v_antes, v_doc, v_nota);
  COMMIT;
  SELECT v_nota AS id_documento, v_serie AS serie, v_correl AS correlativo;
END $$

-- The cancellation from the list by fund (frm_anula_documento), one transaction: each line not
-- marked as taken from no order ("XXXXXXXXXX") gives its order back what it paid and is
-- cancelled and detached from its order and session; the header is cancelled; with a type and
-- series, a credit note built anew (unsent, cash, the cancelled document's person, stall and
-- amounts) with a copy of each line as it now stands. One row as docemi_anular_comprobante.
DROP PROCEDURE IF EXISTS docemi_anula_documento $$
CREATE PROCEDURE docemi_anula_documento(IN p_id_documento VARCHAR(10), IN p_id_usuario VARCHAR(10),
                                        IN p_motivo VARCHAR(240), IN p_fecha DATE, IN p_id_doctrib VARCHAR(3),
                                        IN p_id_serie VARCHAR(3))
BEGIN
  DECLARE v_doc VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_documento, ''));
  DECLARE v_nota VARCHAR(10) DEFAULT '';
  DECLARE v_serie VARCHAR(4) DEFAULT '';
  DECLARE v_correl VARCHAR(8) DEFAULT '';
  DECLARE v_antes LONGTEXT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  START TRANSACTION;
  CALL docemi_bloquear_para_anular(v_doc);
  CALL docemi_devolver_saldos(v_doc, 0);
  CALL cja_bloquear_fondos_documento(v_doc);
  SET v_antes = cja_fondos_documentos(v_doc, '');
  UPDATE ctb_docemitidos_det SET estado = 0, fecmovcj = '1900-01-01', id_control = 'XXXXXXXXXX', id_detorden = 'XXXXXXXXXX'
   WHERE id_documento = v_doc AND id_detorden <> 'XXXXXXXXXX';
  UPDATE ctb_docemitidos_cab SET estado = 0, fec_anula = p_fecha, id_user_anula = TRIM(p_id_usuario),
         motv_anulacion = UPPER(TRIM(IFNULL(p_motivo, '')))
   WHERE id_documento = v_doc;
  IF TRIM(IFNULL(p_id_doctrib, '')) <> '' THEN
    CALL docemi_numerar_nota(TRIM(p_id_doctrib), TRIM(IFNULL(p_id_serie, '')), 0, v_nota, v_serie, v_correl);
    INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, id_serie, serie, correlativo, fec_emision,
        id_persona, numdni, numruc, razsocial, subtotal, saldo, impuesto, total, envio_sunat, resp_sunat, estado_sunat,
        id_doc_sustento, serdoc_sustento, numdoc_sutento, fecemi_docsustento, id_user_genera, estado, id_user_anula,
        motv_anulacion, fec_registro, fec_anula, fpago, fecvenc, monto_recibido, monto_vuelto, id_puesto, autoriza, glosa,
        feccarga, fecenvio, fecgen, id_resumencomp, id_docreferencia, id_detraccion, porc_detraccion, monto_detraccion,
        coddeposito)
      SELECT v_nota, 'I', TRIM(p_id_doctrib), TRIM(p_id_serie), v_serie, v_correl, p_fecha, id_persona, numdni, numruc,
             razsocial, subtotal, saldo, impuesto, total, 0, 0, '', '', '', '', '1900-01-01', TRIM(p_id_usuario), 1, '', '',
             p_fecha, '1900-01-01', 'CT0', p_fecha, 0, 0, id_puesto, '', '', '1900-01-01', '1900-01-01', '1900-01-01',
             '0000000000', v_doc, '', 0, 0, ''
        FROM ctb_docemitidos_cab WHERE id_documento = v_doc;
    CALL docemi_copiar_lineas_nota(v_doc, v_nota);
  END IF;
  CALL cja_mover_fondos_documentos(v_antes, v_doc, v_nota);
  COMMIT;
  SELECT v_nota AS id_documento, v_serie AS serie, v_correl AS correlativo;
END $$

-- The earlier cancellation (frm_anular_documento), one transaction. A document already marked
-- sent stays valid behind a credit note "N" of negated amounts whose gloss names it (reason, the
-- type's tax code, series and number: the offline issuer's writer splits it at "|"); one not sent
-- is cancelled with its lines. An income document's lines leave their order (given back what
-- they paid) and their session. The note is required exactly when the document is marked sent,
-- as read under its lock. One row as docemi_anular_comprobante.
DROP PROCEDURE IF EXISTS docemi_anular_documento $$
CREATE PROCEDURE docemi_anular_documento(IN p_id_documento VARCHAR(10), IN p_id_usuario VARCHAR(10),
                                         IN p_motivo VARCHAR(215), IN p_fecha DATE, IN p_id_doctrib VARCHAR(3),
                                         IN p_id_serie VARCHAR(3))
BEGIN
  DECLARE v_doc VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_documento, ''));
  DECLARE v_motivo VARCHAR(215) DEFAULT TRIM(IFNULL(p_motivo, ''));
  DECLARE v_nota VARCHAR(10) DEFAULT '';
  DECLARE v_serie VARCHAR(4) DEFAULT '';
  DECLARE v_correl VARCHAR(8) DEFAULT '';
  DECLARE v_antes LONGTEXT;
  DECLARE v_enviado INT;
  DECLARE v_tipo CHAR(1);
  DECLARE v_n INT;
  DECLARE v_ultimo BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  IF v_motivo LIKE '%|%' OR v_motivo LIKE CONCAT('%', CHAR(10), '%') OR v_motivo LIKE CONCAT('%', CHAR(13), '%') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La justificación no puede llevar el carácter | ni saltos de línea';
  END IF;
  START TRANSACTION;
  CALL docemi_bloquear_para_anular(v_doc);
  SELECT envio_sunat, tipo_documento INTO v_enviado, v_tipo FROM ctb_docemitidos_cab WHERE id_documento = v_doc;
  IF v_enviado = 1 AND TRIM(IFNULL(p_id_doctrib, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento ya fue enviado: elija el tipo y la serie de la nota de crédito';
  END IF;
  -- The orders' locks come before the counters' (the money paths' one order).
  IF v_tipo = 'I' THEN
    CALL docemi_devolver_saldos(v_doc, 0);
  END IF;
  CALL cja_bloquear_fondos_documento(v_doc);
  SET v_antes = cja_fondos_documentos(v_doc, '');
  IF v_enviado = 1 THEN
    CALL docemi_numerar_nota(TRIM(p_id_doctrib), TRIM(IFNULL(p_id_serie, '')), 1, v_nota, v_serie, v_correl);
    INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, id_serie, serie, correlativo, fec_emision,
        id_persona, numdni, numruc, razsocial, subtotal, impuesto, total, saldo, envio_sunat, resp_sunat, estado_sunat,
        id_doc_sustento, serdoc_sustento, numdoc_sutento, id_user_genera, estado, id_user_anula, motv_anulacion,
        fec_registro, fec_anula, fpago, fecvenc, monto_recibido, monto_vuelto, id_puesto, autoriza, glosa, feccarga,
        fecenvio, fecgen)
      SELECT v_nota, 'N', TRIM(p_id_doctrib), TRIM(p_id_serie), v_serie, v_correl, p_fecha, c.id_persona, c.numdni,
             c.numruc, c.razsocial, -c.subtotal, -c.impuesto, -c.total, 0, 0, 0, '000', '', '', '', TRIM(p_id_usuario), 1,
             '', '', p_fecha, '1900-01-01', 'CT0', p_fecha, 0, 0, c.id_puesto, c.autoriza,
             CONCAT(v_motivo, '|', IFNULL(t.cod_sunat, 'XX'), '|', TRIM(c.serie), '|', TRIM(c.correlativo)),
             '1900-01-01', '1900-01-01', '1900-01-01'
        FROM ctb_docemitidos_cab c LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
       WHERE c.id_documento = v_doc;
    -- Each line negated as it was read, before the cancellation detaches it: its net, tax and gross.
    SELECT COUNT(*) INTO v_n FROM ctb_docemitidos_det WHERE id_documento = v_doc;
    IF v_n > 0 THEN
      CALL gen_nuevos_indices('DTE02', v_n, v_ultimo, v_prefijo, v_ancho);
      INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_detorden, id_concepto, desc_concepto,
          adicional_concepto, subtotal, impuesto, total, id_caja, estado, fecmovcj, contabilizado, percontab, id_control)
        SELECT gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_n + ROW_NUMBER() OVER (ORDER BY id_registro)), v_nota,
               '', id_concepto, desc_concepto, adicional_concepto, -subtotal, -impuesto, -total, id_caja, 1, p_fecha, 0,
               'XXXXXX', id_control
          FROM ctb_docemitidos_det WHERE id_documento = v_doc ORDER BY id_registro;
    END IF;
  END IF;
  IF v_tipo = 'I' THEN
    UPDATE ctb_docemitidos_det SET estado = IF(v_enviado = 1, estado, 0), id_control = 'XXXXXXXXXX', id_detorden = ''
     WHERE id_documento = v_doc;
  END IF;
  UPDATE ctb_docemitidos_cab SET estado = IF(v_enviado = 1, estado, 0), fec_anula = p_fecha,
         id_user_anula = TRIM(p_id_usuario), motv_anulacion = v_motivo
   WHERE id_documento = v_doc;
  CALL cja_mover_fondos_documentos(v_antes, v_doc, v_nota);
  COMMIT;
  SELECT v_nota AS id_documento, v_serie AS serie, v_correl AS correlativo;
END $$

-- The search by number (frm_buscar_x_documento): the types issued and active, by description,
-- and every series, each read once with only the columns it uses.
DROP PROCEDURE IF EXISTS docemi_tipos_emitidos $$
CREATE PROCEDURE docemi_tipos_emitidos()
BEGIN
  SELECT id_doctrib, descripcion FROM ctb_doctributario WHERE emite = 1 AND estado = 1 ORDER BY descripcion, id_doctrib;
END $$

DROP PROCEDURE IF EXISTS docemi_series_documentos $$
CREATE PROCEDURE docemi_series_documentos()
BEGIN
  SELECT id_documento, serie FROM ctb_serie_doc ORDER BY id_documento, serie;
END $$

DELIMITER ;
