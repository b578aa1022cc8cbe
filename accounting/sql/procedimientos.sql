-- Accounting: the queries of the Contabilidad data service and the procedures whose contract
-- differs from the generated record-level ones. Which rows each posting source and period list
-- gives is written in accounting/README.md.
-- Order lines, issued documents and fund movements are read from their owners' tables
-- (billing/, vouchers/). A parking space is not known yet: numcochera comes back null.
DELIMITER $$

-- First and last day of a six-digit period ("202507").
DROP FUNCTION IF EXISTS ctb_inicio_periodo $$
CREATE FUNCTION ctb_inicio_periodo(p_periodo VARCHAR(6)) RETURNS DATE DETERMINISTIC
RETURN STR_TO_DATE(CONCAT(TRIM(p_periodo), '01'), '%Y%m%d') $$

-- The name of a user: the staff member's names, else the user name.
DROP FUNCTION IF EXISTS ctb_nombre_usuario $$
CREATE FUNCTION ctb_nombre_usuario(p_apepat VARCHAR(40), p_apemat VARCHAR(40), p_nombres VARCHAR(45),
                                   p_usuario VARCHAR(20)) RETURNS VARCHAR(150) DETERMINISTIC
RETURN COALESCE(NULLIF(TRIM(CONCAT_WS(' ', NULLIF(TRIM(p_nombres), ''), NULLIF(TRIM(p_apepat), ''),
                                      NULLIF(TRIM(p_apemat), ''))), ''), TRIM(p_usuario), '') $$

-- An account link: twelve X when there is none.
DROP FUNCTION IF EXISTS ctb_cuenta_o_x $$
CREATE FUNCTION ctb_cuenta_o_x(p_cuenta VARCHAR(12)) RETURNS VARCHAR(12) DETERMINISTIC
RETURN IF(TRIM(IFNULL(p_cuenta, '')) = '', 'XXXXXXXXXXXX', TRIM(p_cuenta)) $$

-- ---------------------------------------------------------------------------------------------
-- Record-level procedures written here because their contract differs from the generated one.

-- A type saved without the authority's code is stored with "XX".
DROP PROCEDURE IF EXISTS ctbdoctributario_Insertar $$
CREATE PROCEDURE ctbdoctributario_Insertar(
  p_id_doctrib VARCHAR(3), p_descripcion VARCHAR(60), p_emite INT, p_recepcion INT, p_afecto_igv INT,
  p_valor_inverso INT, p_envsunat INT, p_ingreso INT, p_egreso INT, p_credito INT, p_cod_sunat VARCHAR(2),
  p_tdoc_trib VARCHAR(1), p_estado INT, p_mostrar_operacion INT, p_resumen_diario INT, p_obliga_ruc INT,
  p_afecto_detraccion INT, p_rc_screen INT, p_rc_txt INT, p_rv_screen INT, p_rv_txt INT)
BEGIN
  INSERT INTO ctb_doctributario
    (id_doctrib, descripcion, emite, recepcion, afecto_igv, valor_inverso, envsunat, ingreso, egreso, credito,
     cod_sunat, tdoc_trib, estado, mostrar_operacion, resumen_diario, obliga_ruc, afecto_detraccion, rc_screen,
     rc_txt, rv_screen, rv_txt)
  VALUES
    (p_id_doctrib, p_descripcion, p_emite, p_recepcion, p_afecto_igv, p_valor_inverso, p_envsunat, p_ingreso,
     p_egreso, p_credito, IF(TRIM(p_cod_sunat) = '', 'XX', p_cod_sunat), IF(TRIM(p_tdoc_trib) = '', 'X', p_tdoc_trib),
     p_estado, p_mostrar_operacion, p_resumen_diario, p_obliga_ruc, p_afecto_detraccion, p_rc_screen, p_rc_txt,
     p_rv_screen, p_rv_txt);
END $$

DROP PROCEDURE IF EXISTS ctbdoctributario_Modificar $$
CREATE PROCEDURE ctbdoctributario_Modificar(
  p_id_doctrib VARCHAR(3), p_descripcion VARCHAR(60), p_emite INT, p_recepcion INT, p_afecto_igv INT,
  p_valor_inverso INT, p_envsunat INT, p_ingreso INT, p_egreso INT, p_credito INT, p_cod_sunat VARCHAR(2),
  p_tdoc_trib VARCHAR(1), p_estado INT, p_mostrar_operacion INT, p_resumen_diario INT, p_obliga_ruc INT,
  p_afecto_detraccion INT, p_rc_screen INT, p_rc_txt INT, p_rv_screen INT, p_rv_txt INT)
BEGIN
  UPDATE ctb_doctributario
     SET descripcion = p_descripcion, emite = p_emite, recepcion = p_recepcion, afecto_igv = p_afecto_igv,
         valor_inverso = p_valor_inverso, envsunat = p_envsunat, ingreso = p_ingreso, egreso = p_egreso,
         credito = p_credito, cod_sunat = IF(TRIM(p_cod_sunat) = '', 'XX', p_cod_sunat),
         tdoc_trib = IF(TRIM(p_tdoc_trib) = '', 'X', p_tdoc_trib), estado = p_estado,
         mostrar_operacion = p_mostrar_operacion, resumen_diario = p_resumen_diario, obliga_ruc = p_obliga_ruc,
         afecto_detraccion = p_afecto_detraccion, rc_screen = p_rc_screen, rc_txt = p_rc_txt,
         rv_screen = p_rv_screen, rv_txt = p_rv_txt
   WHERE id_doctrib = p_id_doctrib;
END $$

-- The older type editor's write: the first 14 columns only, so the daily-summary, RUC-only,
-- detraction and register flags it does not show keep what they hold.
DROP PROCEDURE IF EXISTS ctb_doctributario_operacion_modificar $$
CREATE PROCEDURE ctb_doctributario_operacion_modificar(
  p_id_doctrib VARCHAR(3), p_descripcion VARCHAR(60), p_emite INT, p_recepcion INT, p_afecto_igv INT,
  p_valor_inverso INT, p_envsunat INT, p_ingreso INT, p_egreso INT, p_credito INT, p_cod_sunat VARCHAR(2),
  p_tdoc_trib VARCHAR(1), p_estado INT, p_mostrar_operacion INT)
BEGIN
  UPDATE ctb_doctributario
     SET descripcion = p_descripcion, emite = p_emite, recepcion = p_recepcion, afecto_igv = p_afecto_igv,
         valor_inverso = p_valor_inverso, envsunat = p_envsunat, ingreso = p_ingreso, egreso = p_egreso,
         credito = p_credito, cod_sunat = IF(TRIM(p_cod_sunat) = '', 'XX', p_cod_sunat),
         tdoc_trib = IF(TRIM(p_tdoc_trib) = '', 'X', p_tdoc_trib), estado = p_estado,
         mostrar_operacion = p_mostrar_operacion
   WHERE id_doctrib = p_id_doctrib;
END $$

-- A payable written back by a screen keeps its stored balance: two payments at once would
-- otherwise each write their own copy and one decrease would be lost. Payments go through
-- ctb_docxpagar_rebajar_saldo.
DROP PROCEDURE IF EXISTS ctbdocxpagar_Modificar $$
CREATE PROCEDURE ctbdocxpagar_Modificar(
  p_id_documento VARCHAR(10), p_id_doctrib VARCHAR(3), p_serie VARCHAR(20), p_correlativo VARCHAR(20),
  p_fec_emision DATE, p_id_emisor VARCHAR(8), p_numruc VARCHAR(11), p_numdni VARCHAR(8), p_razsocial VARCHAR(160),
  p_forpago VARCHAR(3), p_fecvenc DATE, p_afecto DECIMAL(14,2), p_impuesto DECIMAL(14,2), p_total DECIMAL(14,2),
  p_saldo DECIMAL(14,2), p_sustento VARCHAR(240), p_autroiza VARCHAR(2), p_fecregistro DATE,
  p_id_userreg VARCHAR(10), p_detraccion INT, p_pago_detrac INT, p_id_detraccion VARCHAR(3),
  p_monto_detrac DECIMAL(14,2))
BEGIN
  UPDATE ctb_docxpagar
     SET id_doctrib = p_id_doctrib, serie = p_serie, correlativo = p_correlativo, fec_emision = p_fec_emision,
         id_emisor = p_id_emisor, numruc = p_numruc, numdni = p_numdni, razsocial = p_razsocial,
         forpago = p_forpago, fecvenc = p_fecvenc, afecto = p_afecto, impuesto = p_impuesto, total = p_total,
         sustento = p_sustento, autroiza = p_autroiza, fecregistro = p_fecregistro, id_userreg = p_id_userreg,
         detraccion = p_detraccion, pago_detrac = p_pago_detrac, id_detraccion = p_id_detraccion,
         monto_detrac = p_monto_detrac
   WHERE id_documento = p_id_documento;
END $$

-- A payment lowers the balance by its amount in one conditional update: only while the balance
-- stays at or above zero, so of two workstations paying the last sol only one succeeds.
DROP PROCEDURE IF EXISTS ctb_docxpagar_rebajar_saldo $$
CREATE PROCEDURE ctb_docxpagar_rebajar_saldo(p_id_documento VARCHAR(10), p_monto DECIMAL(14,2))
BEGIN
  IF p_monto <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El monto a pagar debe ser mayor a cero';
  END IF;
  UPDATE ctb_docxpagar SET saldo = saldo - p_monto
   WHERE id_documento = p_id_documento AND saldo >= p_monto;
  IF ROW_COUNT() < 1 THEN
    IF NOT EXISTS (SELECT 1 FROM ctb_docxpagar WHERE id_documento = p_id_documento) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento por pagar no existe';
    END IF;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El monto a pagar es mayor al saldo pendiente del documento';
  END IF;
END $$

-- A payable registered twice (the same RUC, type, series and number, also from two workstations
-- at once) is refused by the table's unique key, in the screens' words.
DROP PROCEDURE IF EXISTS ctbdocxpagar_Insertar $$
CREATE PROCEDURE ctbdocxpagar_Insertar(
  p_id_documento VARCHAR(10), p_id_doctrib VARCHAR(3), p_serie VARCHAR(20), p_correlativo VARCHAR(20),
  p_fec_emision DATE, p_id_emisor VARCHAR(8), p_numruc VARCHAR(11), p_numdni VARCHAR(8), p_razsocial VARCHAR(160),
  p_forpago VARCHAR(3), p_fecvenc DATE, p_afecto DECIMAL(14,2), p_impuesto DECIMAL(14,2), p_total DECIMAL(14,2),
  p_saldo DECIMAL(14,2), p_sustento VARCHAR(240), p_autroiza VARCHAR(2), p_fecregistro DATE,
  p_id_userreg VARCHAR(10), p_detraccion INT, p_pago_detrac INT, p_id_detraccion VARCHAR(3),
  p_monto_detrac DECIMAL(14,2))
BEGIN
  DECLARE v_texto TEXT;
  DECLARE EXIT HANDLER FOR 1062
  BEGIN
    GET DIAGNOSTICS CONDITION 1 v_texto = MESSAGE_TEXT;
    IF v_texto LIKE '%ctb_docxpagar_documento%' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Este documento ya ha sido registrado';
    END IF;
    RESIGNAL;
  END;
  INSERT INTO ctb_docxpagar (id_documento, id_doctrib, serie, correlativo, fec_emision, id_emisor, numruc, numdni,
      razsocial, forpago, fecvenc, afecto, impuesto, total, saldo, sustento, autroiza, fecregistro, id_userreg,
      detraccion, pago_detrac, id_detraccion, monto_detrac)
    VALUES (p_id_documento, p_id_doctrib, p_serie, p_correlativo, p_fec_emision, p_id_emisor, p_numruc, p_numdni,
      p_razsocial, p_forpago, p_fecvenc, p_afecto, p_impuesto, p_total, p_saldo, p_sustento, p_autroiza, p_fecregistro,
      p_id_userreg, p_detraccion, p_pago_detrac, p_id_detraccion, p_monto_detrac);
END $$

-- The registration screens' three reads. Persons with a RUC: the stored RUC as it is, or with its
-- surrounding blanks removed (p_recortar 1).
DROP PROCEDURE IF EXISTS ctb_personas_x_ruc $$
CREATE PROCEDURE ctb_personas_x_ruc(p_numruc VARCHAR(11), p_recortar INT)
BEGIN
  SELECT id_persona, nombres, apepat, apemat, numruc
    FROM gen_personas
   WHERE IF(p_recortar = 1, TRIM(numruc), numruc) = p_numruc AND p_numruc <> ''
   ORDER BY id_persona;
END $$

-- The name an earlier payable of that RUC (blanks removed) was registered under, first first.
DROP PROCEDURE IF EXISTS ctb_docxpagar_razsocial_x_ruc $$
CREATE PROCEDURE ctb_docxpagar_razsocial_x_ruc(p_numruc VARCHAR(11))
BEGIN
  SELECT razsocial, id_documento
    FROM ctb_docxpagar
   WHERE TRIM(numruc) = p_numruc AND p_numruc <> ''
   ORDER BY id_documento;
END $$

-- The payables already registered with that RUC, type, series and number.
DROP PROCEDURE IF EXISTS ctb_docxpagar_registrado $$
CREATE PROCEDURE ctb_docxpagar_registrado(p_numruc VARCHAR(11), p_id_doctrib VARCHAR(3), p_serie VARCHAR(20),
                                          p_correlativo VARCHAR(20))
BEGIN
  SELECT id_documento
    FROM ctb_docxpagar
   WHERE numruc = p_numruc AND id_doctrib = p_id_doctrib AND serie = p_serie AND correlativo = p_correlativo;
END $$

-- ---------------------------------------------------------------------------------------------
-- A day's rate is stored once: of two workstations starting on the same day the second leaves
-- the first one's row alone and succeeds, instead of failing on the key. Rows are never changed.
DROP PROCEDURE IF EXISTS ctbtcambio_Insertar $$
CREATE PROCEDURE ctbtcambio_Insertar(p_idfecha VARCHAR(8), p_fecha DATE, p_compra DECIMAL(10,4),
                                     p_venta DECIMAL(10,4), p_user_registra VARCHAR(10))
BEGIN
  INSERT INTO ctb_tcambio (idfecha, fecha, compra, venta, user_registra)
  VALUES (p_idfecha, p_fecha, p_compra, p_venta, p_user_registra)
  ON DUPLICATE KEY UPDATE idfecha = idfecha;
END $$

-- ---------------------------------------------------------------------------------------------
-- Exchange rates with the period's and the registering user's names.
DROP PROCEDURE IF EXISTS ctbtclista $$
CREATE PROCEDURE ctbtclista()
BEGIN
  SELECT LEFT(t.idfecha, 6) AS id_periodo, p.nomperiodo, t.fecha, t.compra, t.venta,
         ctb_nombre_usuario(s.apepat, s.apemat, s.nombres, u.nombre_usuario) AS registrado, t.idfecha
    FROM ctb_tcambio t
    LEFT JOIN prg_periodo p ON p.id_periodo = LEFT(t.idfecha, 6)
    LEFT JOIN seg_usuarios u ON u.id_usuario = t.user_registra
    LEFT JOIN gen_personal s ON s.numdni = u.id_personal
   ORDER BY t.idfecha DESC;
END $$

-- ---------------------------------------------------------------------------------------------
-- Document types and series, payables, member accounts.

DROP PROCEDURE IF EXISTS ctb_seriesdoc_listado $$
CREATE PROCEDURE ctb_seriesdoc_listado()
BEGIN
  SELECT s.id_serie, t.descripcion AS documento, s.serie, s.correlativo, s.activo, s.id_documento
    FROM ctb_serie_doc s
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = s.id_documento
   ORDER BY t.descripcion, s.serie;
END $$

-- Active series of active types that the cooperative issues.
DROP PROCEDURE IF EXISTS ctb_listadocemitir_activo $$
CREATE PROCEDURE ctb_listadocemitir_activo()
BEGIN
  SELECT t.id_doctrib AS id_documento, t.descripcion AS desc_documento, s.id_serie, s.serie
    FROM ctb_serie_doc s
    JOIN ctb_doctributario t ON t.id_doctrib = s.id_documento
   WHERE s.activo = 1 AND t.emite = 1 AND t.estado = 1
   ORDER BY t.descripcion, s.serie;
END $$

DROP PROCEDURE IF EXISTS ctb_documento_pendiente_x_pagar $$
CREATE PROCEDURE ctb_documento_pendiente_x_pagar()
BEGIN
  SELECT t.descripcion AS documento, d.serie, d.correlativo, d.fec_emision, d.razsocial, d.total, d.saldo,
         d.fecvenc, d.id_documento
    FROM ctb_docxpagar d
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = d.id_doctrib
   WHERE d.saldo > 0
   ORDER BY d.fecvenc, d.id_documento;
END $$

DROP PROCEDURE IF EXISTS ctb_documentos_pendiente_x_pagar $$
CREATE PROCEDURE ctb_documentos_pendiente_x_pagar()
BEGIN
  SELECT d.id_documento, d.numruc, d.razsocial, t.descripcion AS documento,
         CONCAT(TRIM(d.serie), '-', TRIM(d.correlativo)) AS sernum, d.fec_emision, d.fecvenc, d.total, d.saldo,
         d.sustento,
         CASE WHEN d.detraccion <> 1 OR d.id_detraccion = '000' THEN 'SIN DETRACCIÓN'
              WHEN d.pago_detrac = 1 THEN 'DETRACCIÓN PAGADA' ELSE 'DETRACCIÓN PENDIENTE' END AS estado_detraccion,
         IF(d.saldo < d.total, 'PAGO PARCIAL', 'PENDIENTE DE PAGO') AS estado_pago
    FROM ctb_docxpagar d
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = d.id_doctrib
   WHERE d.saldo > 0
   ORDER BY d.numruc, d.fecvenc;
END $$

-- estadodoc: "V" paid, "N" pending, "R" pending and past its due date (by the server's date).
DROP PROCEDURE IF EXISTS ctb_registro_documentos_x_pagar $$
CREATE PROCEDURE ctb_registro_documentos_x_pagar()
BEGIN
  SELECT d.id_documento, t.descripcion AS documento, CONCAT(TRIM(d.serie), '-', TRIM(d.correlativo)) AS numdocumento,
         d.numruc, d.razsocial, d.fec_emision,
         CASE d.forpago WHEN 'CT0' THEN 'CONTADO' WHEN 'C07' THEN 'CRÉDITO 7 DÍAS' WHEN 'C15' THEN 'CRÉDITO 15 DÍAS'
                        WHEN 'C30' THEN 'CRÉDITO 30 DÍAS' ELSE d.forpago END AS forma_pago,
         d.fecvenc, d.afecto, d.impuesto, d.total, d.saldo, IF(d.detraccion = 1, 'SI', 'NO') AS detraccion,
         d.monto_detrac, d.sustento,
         CASE d.autroiza WHEN 'CS' THEN 'CONSEJO DE ADMINISTRACIÓN' WHEN 'GR' THEN 'GERENCIA' ELSE '' END AS desc_autoriza,
         d.fecregistro, ctb_nombre_usuario(s.apepat, s.apemat, s.nombres, u.nombre_usuario) AS nomusuario,
         CASE WHEN d.saldo <= 0 THEN 'V' WHEN YEAR(d.fecvenc) > 1900 AND d.fecvenc < CURDATE() THEN 'R'
              ELSE 'N' END AS estadodoc
    FROM ctb_docxpagar d
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = d.id_doctrib
    LEFT JOIN seg_usuarios u ON u.id_usuario = d.id_userreg
    LEFT JOIN gen_personal s ON s.numdni = u.id_personal
   ORDER BY d.fecregistro DESC, d.id_documento DESC;
END $$

-- The valid egress vouchers that paid a payable: those that name it as their supporting document
-- (type, series, number and the supplier's RUC) or as their referenced document.
DROP PROCEDURE IF EXISTS ctb_historial_pagos_documento $$
CREATE PROCEDURE ctb_historial_pagos_documento(p_id_documento VARCHAR(10))
BEGIN
  DECLARE v_doctrib VARCHAR(3);
  DECLARE v_serie, v_numero VARCHAR(20);
  DECLARE v_ruc VARCHAR(11);
  SELECT id_doctrib, TRIM(serie), TRIM(correlativo), TRIM(numruc) INTO v_doctrib, v_serie, v_numero, v_ruc
    FROM ctb_docxpagar WHERE id_documento = p_id_documento;
  SELECT t.descripcion AS documento, CONCAT(c.serie, '-', c.correlativo) AS sernum, c.fec_emision, c.total,
         c.id_documento
    FROM ctb_docemitidos_cab c
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
   WHERE c.estado = 1 AND c.tipo_documento = 'E'
     AND ((c.id_doc_sustento = v_doctrib AND c.serdoc_sustento = v_serie AND c.numdoc_sutento = v_numero
           AND c.numruc = v_ruc)
          OR c.id_docreferencia = p_id_documento)
   ORDER BY c.fec_emision, c.id_documento;
END $$

-- The amount correction of a current-account movement (frm_modificar_monto_ctacte): the amount
-- alone, so a change made meanwhile to another column of the movement stays. A movement no
-- longer there is refused.
DROP PROCEDURE IF EXISTS ctb_ctacte_socio_monto_modificar $$
CREATE PROCEDURE ctb_ctacte_socio_monto_modificar(IN p_id_registro VARCHAR(10), IN p_monto DECIMAL(14,2))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM ctb_ctacte_socio WHERE id_registro = p_id_registro) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El movimiento indicado no se encuentra registrado';
  END IF;
  UPDATE ctb_ctacte_socio SET monto = p_monto WHERE id_registro = p_id_registro;
END $$

DROP PROCEDURE IF EXISTS ctb_ctacte_socio $$
CREATE PROCEDURE ctb_ctacte_socio(p_id_socio VARCHAR(8))
BEGIN
  SELECT m.id_registro, m.fecregistro, m.descripcion, m.justifica AS adicional_concepto, m.tipo, m.monto,
         IF(c.id_documento IS NULL, '', CONCAT(TRIM(t.descripcion), ' ', c.serie, '-', c.correlativo)) AS docum_ingreso,
         IF(c.id_documento IS NULL, 'XXXXXXXXXX', c.id_documento) AS id_documento,
         IF(m.tipo = 'R', 'RETIRO', 'DEPÓSITO') AS tipo_registro
    FROM ctb_ctacte_socio m
    LEFT JOIN ctb_docemitidos_cab c ON c.id_documento = m.id_doccja
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
   WHERE m.id_socio = p_id_socio
   ORDER BY m.fecregistro, m.id_registro;
END $$

-- The balance of each account: deposits ("A") less withdrawals ("R"); a movement of any other
-- kind counts for neither, as in the member's history print.
DROP PROCEDURE IF EXISTS ctb_saldo_ctacte_socio $$
CREATE PROCEDURE ctb_saldo_ctacte_socio()
BEGIN
  SELECT m.id_socio AS id_persona, gen_apenom(p.apepat, p.apemat, p.nombres) AS apenom, m.monto
    FROM (SELECT id_socio, SUM(CASE tipo WHEN 'A' THEN monto WHEN 'R' THEN -monto ELSE 0 END) AS monto
            FROM ctb_ctacte_socio GROUP BY id_socio) m
    LEFT JOIN gen_personas p ON p.id_persona = m.id_socio
   ORDER BY apenom;
END $$

-- ---------------------------------------------------------------------------------------------
-- Posting sources. Order lines belong to the period they charge (the header's when the line
-- names none); issued documents to the month of their issue date. Cancelled documents and
-- cancelled lines feed no posting.

-- Income order lines with the period each belongs to (its own, or the order's when it names none)
-- and its date (its own, or the order's issue date). A condition on periodo reaches both branches.
CREATE OR REPLACE VIEW ctb_lineas_orden AS
  SELECT d.id_registro, d.id_cabecera, d.id_concepto, d.monto, d.saldo, d.id_concep_dscto, d.id_periodo AS periodo,
         IF(YEAR(d.fecha) > 1900, d.fecha, c.fecemision) AS fecha
    FROM cja_recibo_det d
    JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
   WHERE c.tipo_recibo = 'I' AND d.id_periodo <> ''
  UNION ALL
  SELECT d.id_registro, d.id_cabecera, d.id_concepto, d.monto, d.saldo, d.id_concep_dscto, c.id_periodo,
         IF(YEAR(d.fecha) > 1900, d.fecha, c.fecemision)
    FROM cja_recibo_cab c
    JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro AND d.id_periodo = ''
   WHERE c.tipo_recibo = 'I' $$

DROP PROCEDURE IF EXISTS ctb_datos_provisiones_x_periodo $$
CREATE PROCEDURE ctb_datos_provisiones_x_periodo(p_periodo VARCHAR(6))
BEGIN
  DECLARE v_dscto VARCHAR(4) DEFAULT gen_parametro('CTB01');
  SELECT l.id_registro, l.id_cabecera, l.id_concepto, k.desc_larga AS desc_concepto, l.monto, l.fecha,
         'R' AS tipo_origen, IF(l.id_concepto = v_dscto, l.id_concep_dscto, '') AS id_concep_dscto
    FROM ctb_lineas_orden l
    LEFT JOIN cja_conceptos k ON k.id_concepto = l.id_concepto
   WHERE l.periodo = p_periodo
   ORDER BY l.id_cabecera, l.id_registro;
END $$

-- Each document line with the tax it stores: the postings split a line as it was issued (a
-- receipt's type charges no tax, an expense line net of its detraction still carries the whole tax).
-- The credit notes too (reverso 1): a sent document cancelled by one stays valid, and each line of
-- the note negates one of it, to be taken back in the note's period.
DROP PROCEDURE IF EXISTS ctb_datos_asientos_x_periodo $$
CREATE PROCEDURE ctb_datos_asientos_x_periodo(p_periodo VARCHAR(6))
BEGIN
  DECLARE v_desde DATE DEFAULT ctb_inicio_periodo(p_periodo);
  DECLARE v_hasta DATE DEFAULT LAST_DAY(v_desde);
  SELECT d.id_registro, d.id_documento AS id_cabecera, d.id_concepto, d.total AS monto, 'C' AS tipo_origen,
         c.fec_emision AS fecha, d.impuesto, IF(c.tipo_documento = 'N', 1, 0) AS reverso
    FROM ctb_docemitidos_cab c
    JOIN ctb_docemitidos_det d ON d.id_documento = c.id_documento AND d.estado = 1
   WHERE c.fec_emision BETWEEN v_desde AND v_hasta AND c.estado = 1 AND c.tipo_documento IN ('I', 'E', 'N')
   ORDER BY c.fec_emision, d.id_documento, d.id_registro;
END $$

-- The same lines with their document type, for the rules by document type; each with its tax.
DROP PROCEDURE IF EXISTS ctb_datos_docemitidos_x_periodo $$
CREATE PROCEDURE ctb_datos_docemitidos_x_periodo(p_periodo VARCHAR(6))
BEGIN
  DECLARE v_desde DATE DEFAULT ctb_inicio_periodo(p_periodo);
  DECLARE v_hasta DATE DEFAULT LAST_DAY(v_desde);
  SELECT c.id_documento, d.id_registro, c.id_doctrib AS doctrib, d.id_concepto,
         COALESCE(k.desc_larga, d.desc_concepto) AS desc_concepto, c.fec_emision AS fecha, d.total, d.impuesto
    FROM ctb_docemitidos_cab c
    JOIN ctb_docemitidos_det d ON d.id_documento = c.id_documento AND d.estado = 1
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
   WHERE c.fec_emision BETWEEN v_desde AND v_hasta AND c.estado = 1 AND c.tipo_documento IN ('I', 'E')
   ORDER BY c.fec_emision, c.id_documento, d.id_registro;
END $$

-- "RB": each income order line of the period gives a debit on the concept's db_provic and a
-- credit on its hb_provic (a negative line the other way round).
DROP PROCEDURE IF EXISTS ctb_obtener_registros_para_asientos_provis $$
CREATE PROCEDURE ctb_obtener_registros_para_asientos_provis(p_periodo VARCHAR(6))
BEGIN
  SELECT ctb_cuenta_o_x(IF(l.lado = 1, k.db_provic, k.hb_provic)) AS id_cuenta,
         IF((l.lado = 1) = (s.monto >= 0), ABS(s.monto), 0) AS debe,
         IF((l.lado = 1) = (s.monto >= 0), 0, ABS(s.monto)) AS haber,
         s.id_concepto, k.desc_larga AS desc_concepto, s.id_registro, s.fecha
    FROM ctb_lineas_orden s
    JOIN (SELECT 1 AS lado UNION ALL SELECT 2) l
    LEFT JOIN cja_conceptos k ON k.id_concepto = s.id_concepto
   WHERE s.periodo = p_periodo
   ORDER BY s.id_registro, l.lado;
END $$

-- "MV": each line moved in cash in the period gives a debit on db_movcja and a credit on
-- hb_movcja for an income, the other way round for an expense, as cja_documentos says (a credit
-- note and the lines it took out of their session move nothing); and so does each fund movement
-- of the period (the orders paid at the cash desk, with no document).
DROP PROCEDURE IF EXISTS ctb_obtener_registros_para_asientos_mvcaja $$
CREATE PROCEDURE ctb_obtener_registros_para_asientos_mvcaja(p_periodo VARCHAR(6))
BEGIN
  DECLARE v_desde DATE DEFAULT ctb_inicio_periodo(p_periodo);
  DECLARE v_hasta DATE DEFAULT LAST_DAY(v_desde);
  SELECT x.id_cuenta, x.debe, x.haber, x.id_concepto, x.desc_concepto, x.id_registro, x.fecha
    FROM (SELECT ctb_cuenta_o_x(IF(l.lado = 1, k.db_movcja, k.hb_movcja)) AS id_cuenta,
                 IF((l.lado = 1) = (c.sentido = 'I'), ABS(d.total), 0) AS debe,
                 IF((l.lado = 1) = (c.sentido = 'I'), 0, ABS(d.total)) AS haber,
                 d.id_concepto, k.desc_larga AS desc_concepto, d.id_registro, d.fecmovcj AS fecha, l.lado
            FROM ctb_docemitidos_det d
            JOIN cja_documentos c ON c.id_documento = d.id_documento
            JOIN (SELECT 1 AS lado UNION ALL SELECT 2) l
            LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
           WHERE d.fecmovcj BETWEEN v_desde AND v_hasta AND d.estado = 1 AND c.estado = 1 AND c.sentido IS NOT NULL
             AND d.id_control <> 'XXXXXXXXXX'
          UNION ALL
          SELECT ctb_cuenta_o_x(IF(l.lado = 1, k.db_movcja, k.hb_movcja)),
                 IF((l.lado = 1) = (m.sentido = 'I'), ABS(m.monto), 0),
                 IF((l.lado = 1) = (m.sentido = 'I'), 0, ABS(m.monto)),
                 m.id_concepto, k.desc_larga, m.id_registro, m.fecmov, l.lado
            FROM cja_movimientos_fondo m
            JOIN (SELECT 1 AS lado UNION ALL SELECT 2) l
            LEFT JOIN cja_conceptos k ON k.id_concepto = m.id_concepto
           WHERE m.fecmov BETWEEN v_desde AND v_hasta AND m.sentido IS NOT NULL) x
   ORDER BY x.fecha, x.id_registro, x.lado;
END $$

-- "RC": each line of a valid income document issued in the period gives a debit on db_reconoc and
-- a credit on hb_reconoc.
DROP PROCEDURE IF EXISTS ctb_obtener_registros_para_asientos_reconc $$
CREATE PROCEDURE ctb_obtener_registros_para_asientos_reconc(p_periodo VARCHAR(6))
BEGIN
  DECLARE v_desde DATE DEFAULT ctb_inicio_periodo(p_periodo);
  DECLARE v_hasta DATE DEFAULT LAST_DAY(v_desde);
  SELECT ctb_cuenta_o_x(IF(l.lado = 1, k.db_reconoc, k.hb_reconoc)) AS id_cuenta,
         IF((l.lado = 1) = (d.total >= 0), ABS(d.total), 0) AS debe,
         IF((l.lado = 1) = (d.total >= 0), 0, ABS(d.total)) AS haber,
         d.id_concepto, k.desc_larga AS desc_concepto, d.id_registro, c.fec_emision AS fecha
    FROM ctb_docemitidos_cab c
    JOIN ctb_docemitidos_det d ON d.id_documento = c.id_documento AND d.estado = 1
    JOIN (SELECT 1 AS lado UNION ALL SELECT 2) l
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
   WHERE c.fec_emision BETWEEN v_desde AND v_hasta AND c.estado = 1 AND c.tipo_documento = 'I'
   ORDER BY c.fec_emision, d.id_registro, l.lado;
END $$

-- The older cash-movement posting: the "MV" lines with the document they come from (a fund
-- movement: the order it paid).
DROP PROCEDURE IF EXISTS ctb_obtener_registros_procesar_asientos $$
CREATE PROCEDURE ctb_obtener_registros_procesar_asientos(p_periodo VARCHAR(6))
BEGIN
  DECLARE v_desde DATE DEFAULT ctb_inicio_periodo(p_periodo);
  DECLARE v_hasta DATE DEFAULT LAST_DAY(v_desde);
  SELECT x.id_cuenta, x.debe, x.haber, x.id_concepto, x.desc_concepto, x.fecha, x.tipo_operacion, x.docemitido,
         x.docsustento, x.sernum_docsustento, x.id_registro
    FROM (SELECT ctb_cuenta_o_x(IF(l.lado = 1, k.db_movcja, k.hb_movcja)) AS id_cuenta,
                 IF((l.lado = 1) = (c.sentido = 'I'), ABS(d.total), 0) AS debe,
                 IF((l.lado = 1) = (c.sentido = 'I'), 0, ABS(d.total)) AS haber,
                 d.id_concepto, k.desc_larga AS desc_concepto, d.fecmovcj AS fecha, c.sentido AS tipo_operacion,
                 CONCAT(TRIM(IFNULL(t.descripcion, '')), ' ', c.serie, '-', c.correlativo) AS docemitido,
                 IFNULL(ts.descripcion, '') AS docsustento,
                 IF(TRIM(c.serdoc_sustento) = '' AND TRIM(c.numdoc_sutento) = '', '',
                    CONCAT(TRIM(c.serdoc_sustento), '-', TRIM(c.numdoc_sutento))) AS sernum_docsustento,
                 d.id_registro, l.lado
            FROM ctb_docemitidos_det d
            JOIN cja_documentos c ON c.id_documento = d.id_documento
            JOIN (SELECT 1 AS lado UNION ALL SELECT 2) l
            LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
            LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
            LEFT JOIN ctb_doctributario ts ON ts.id_doctrib = c.id_doc_sustento
           WHERE d.fecmovcj BETWEEN v_desde AND v_hasta AND d.estado = 1 AND c.estado = 1 AND c.sentido IS NOT NULL
             AND d.id_control <> 'XXXXXXXXXX'
          UNION ALL
          SELECT ctb_cuenta_o_x(IF(l.lado = 1, k.db_movcja, k.hb_movcja)),
                 IF((l.lado = 1) = (m.sentido = 'I'), ABS(m.monto), 0),
                 IF((l.lado = 1) = (m.sentido = 'I'), 0, ABS(m.monto)),
                 m.id_concepto, k.desc_larga, m.fecmov, m.sentido,
                 IFNULL(CONCAT('ORDEN DE COBRO ', o.serie, '-', o.correlativo), ''), '', '', m.id_registro, l.lado
            FROM cja_movimientos_fondo m
            JOIN (SELECT 1 AS lado UNION ALL SELECT 2) l
            LEFT JOIN cja_conceptos k ON k.id_concepto = m.id_concepto
            LEFT JOIN cja_recibo_det r ON r.id_registro = m.id_detrecibo
            LEFT JOIN cja_recibo_cab o ON o.id_registro = r.id_cabecera
           WHERE m.fecmov BETWEEN v_desde AND v_hasta AND m.sentido IS NOT NULL) x
   ORDER BY x.fecha, x.id_registro, x.lado;
END $$

-- The older provision posting: the "RB" lines with the account's name and the side; contabilizar
-- "0" when the line cannot be posted (no link, the link is not a detail account of the chart, or
-- the amount is zero).
DROP PROCEDURE IF EXISTS ctb_obtener_registros_procesar_provicional $$
CREATE PROCEDURE ctb_obtener_registros_procesar_provicional(p_periodo VARCHAR(6))
BEGIN
  SELECT x.id_cuenta, IFNULL(a.descripcion, '') AS desc_cuenta, x.debe, x.haber, x.id_registro,
         IF(x.debe > 0, 'D', 'H') AS tipo, x.id_concepto, x.desc_concepto,
         IF(a.tipo = 'D' AND x.monto <> 0, '1', '0') AS contabilizar
    -- The link written out rather than through ctb_cuenta_o_x: a function call per row costs
    -- about a second on a period of 100,000 rows.
    FROM (SELECT IF(TRIM(IFNULL(IF(l.lado = 1, k.db_provic, k.hb_provic), '')) = '', 'XXXXXXXXXXXX',
                    TRIM(IF(l.lado = 1, k.db_provic, k.hb_provic))) AS id_cuenta,
                 IF((l.lado = 1) = (s.monto >= 0), ABS(s.monto), 0) AS debe,
                 IF((l.lado = 1) = (s.monto >= 0), 0, ABS(s.monto)) AS haber,
                 s.id_registro, s.id_concepto, k.desc_larga AS desc_concepto, s.monto, l.lado
            FROM ctb_lineas_orden s
            JOIN (SELECT 1 AS lado UNION ALL SELECT 2) l
            LEFT JOIN cja_conceptos k ON k.id_concepto = s.id_concepto
           WHERE s.periodo = p_periodo) x
    LEFT JOIN ctb_plcuentas a ON a.id_cuenta = x.id_cuenta
   ORDER BY x.id_registro, x.lado;
END $$

-- ---------------------------------------------------------------------------------------------
-- Posting control and entry reports.

DROP PROCEDURE IF EXISTS ctb_control_contabilizacion $$
CREATE PROCEDURE ctb_control_contabilizacion()
BEGIN
  SELECT CASE g.tipo_documento WHEN 'RB' THEN 'PROVISIÓN DE ÓRDENES DE COBRO' WHEN 'MV' THEN 'MOVIMIENTOS DE CAJA'
                               WHEN 'RC' THEN 'RECONOCIMIENTO DE INGRESOS' WHEN 'IM' THEN 'ASIENTO MANUAL'
                               WHEN 'I' THEN 'SALDOS INICIALES'
                               ELSE IFNULL(t.descripcion, g.tipo_documento) END AS desc_tipo_asiento,
         p.nomperiodo AS nom_periodo, g.fec_registro,
         ctb_nombre_usuario(s.apepat, s.apemat, s.nombres, u.nombre_usuario) AS user_procesa,
         g.id_periodo, g.tipo_documento
    FROM (SELECT id_periodo, tipo_documento, MAX(fec_registro) AS fec_registro, MAX(user_registra) AS user_registra
            FROM ctb_asientos GROUP BY id_periodo, tipo_documento) g
    LEFT JOIN ctb_tipo_asientos t ON t.id_tipo_asiento = g.tipo_documento
    LEFT JOIN prg_periodo p ON p.id_periodo = g.id_periodo
    LEFT JOIN seg_usuarios u ON u.id_usuario = g.user_registra
    LEFT JOIN gen_personal s ON s.numdni = u.id_personal
   ORDER BY g.id_periodo DESC, g.tipo_documento;
END $$

-- The lines that post one issued document (posting by document, or an origin "C" period run).
DROP PROCEDURE IF EXISTS ctb_asiento_documento $$
CREATE PROCEDURE ctb_asiento_documento(p_id_documento VARCHAR(10))
BEGIN
  SELECT c.id_documento, t.descripcion AS comprobante, CONCAT(c.serie, '-', c.correlativo) AS sernum,
         IF(c.tipo_documento = 'E', 'EGRESO', 'INGRESO') AS operacion, c.fec_emision AS fecemision,
         ctb_nombre_usuario(s.apepat, s.apemat, s.nombres, u.nombre_usuario) AS user_contabiliza, a.fec_registro,
         a.id_cuenta, IFNULL(k.descripcion, '') AS desc_cuenta, a.debe, a.haber
    FROM ctb_asientos a
    JOIN ctb_docemitidos_cab c ON c.id_documento = a.id_cabecera
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
    LEFT JOIN ctb_plcuentas k ON k.id_cuenta = a.id_cuenta
    LEFT JOIN seg_usuarios u ON u.id_usuario = a.user_registra
    LEFT JOIN gen_personal s ON s.numdni = u.id_personal
   WHERE a.id_cabecera = p_id_documento AND a.torigen = 'C'
   ORDER BY a.id_registro;
END $$

-- Journal lines of a period range, with the document (or, for order postings, the order's person)
-- they come from.
DROP PROCEDURE IF EXISTS ctb_asientos_x_periodo $$
CREATE PROCEDURE ctb_asientos_x_periodo(p_desde VARCHAR(6), p_hasta VARCHAR(6))
BEGIN
  SELECT a.id_registro, a.fec_asiento, a.id_cuenta, IFNULL(k.descripcion, '') AS desc_cuenta, a.debe, a.haber,
         ctb_nombre_usuario(s.apepat, s.apemat, s.nombres, u.nombre_usuario) AS nomuserregistra,
         c.id_documento AS id_doccabec, t.descripcion AS dsc_docemitodo,
         IF(c.id_documento IS NULL, NULL, CONCAT(c.serie, '-', c.correlativo)) AS sernum_emitido,
         c.fec_emision AS fecemison_doc, COALESCE(c.id_persona, r.id_persona) AS id_persona,
         COALESCE(c.numdni, p.numdni) AS numdni, COALESCE(c.numruc, p.numruc) AS numruc,
         COALESCE(c.razsocial, gen_apenom(p.apepat, p.apemat, p.nombres)) AS nompersona
    FROM ctb_asientos a
    LEFT JOIN ctb_plcuentas k ON k.id_cuenta = a.id_cuenta
    LEFT JOIN seg_usuarios u ON u.id_usuario = a.user_registra
    LEFT JOIN gen_personal s ON s.numdni = u.id_personal
    LEFT JOIN ctb_docemitidos_cab c ON a.torigen = 'C' AND c.id_documento = a.id_cabecera
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
    LEFT JOIN cja_recibo_cab r ON a.torigen = 'R' AND r.id_registro = a.id_cabecera
    LEFT JOIN gen_personas p ON p.id_persona = r.id_persona
   WHERE a.id_periodo BETWEEN p_desde AND p_hasta
   ORDER BY a.id_periodo, a.fec_asiento, a.id_registro;
END $$

-- The period's valid documents with a line of the concept that was not posted.
DROP PROCEDURE IF EXISTS ctb_ver_doc_nocontab_x_concepto $$
CREATE PROCEDURE ctb_ver_doc_nocontab_x_concepto(p_id_concepto VARCHAR(4), p_periodo VARCHAR(6))
BEGIN
  DECLARE v_desde DATE DEFAULT ctb_inicio_periodo(p_periodo);
  DECLARE v_hasta DATE DEFAULT LAST_DAY(v_desde);
  SELECT c.serie, c.correlativo, c.razsocial, c.fec_emision, t.descripcion AS documento,
         SUM(d.total) AS total, c.id_documento
    FROM ctb_docemitidos_cab c
    JOIN ctb_docemitidos_det d ON d.id_documento = c.id_documento AND d.estado = 1
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
   WHERE c.fec_emision BETWEEN v_desde AND v_hasta AND c.estado = 1 AND d.id_concepto = p_id_concepto
     AND d.contabilizado = 0
   GROUP BY c.id_documento, c.serie, c.correlativo, c.razsocial, c.fec_emision, t.descripcion
   ORDER BY c.fec_emision, c.serie, c.correlativo;
END $$

-- Order lines of a period range with the person and the stall; tipo_asigna from the stall's
-- active link ("S" a member's, "A" a rented stall).
DROP PROCEDURE IF EXISTS ctb_provisiones_x_periodos $$
CREATE PROCEDURE ctb_provisiones_x_periodos(p_desde VARCHAR(6), p_hasta VARCHAR(6))
BEGIN
  SELECT c.id_persona, p.numdni, p.numruc, gen_apenom(p.apepat, p.apemat, p.nombres) AS apenom, d.id_concepto,
         k.desc_larga AS concepto, d.monto, d.saldo, c.fecemision, c.id_periodo, pe.nomperiodo,
         NULLIF(c.idpuesto, '') AS id_puesto, pu.codinterno AS desc_puesto,
         IF(v.tipo IS NULL, NULL, IF(v.tipo = 'S', 'S', 'A')) AS tipo_asigna
    FROM cja_recibo_cab c
    JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
    LEFT JOIN prg_periodo pe ON pe.id_periodo = c.id_periodo
    LEFT JOIN gen_puestos pu ON pu.id_puesto = c.idpuesto
    LEFT JOIN (SELECT id_puesto, id_socio, MAX(tipo) AS tipo FROM gen_socio_puesto WHERE estado = 1
                GROUP BY id_puesto, id_socio) v ON v.id_puesto = c.idpuesto AND v.id_socio = c.id_persona
   WHERE c.tipo_recibo = 'I' AND c.id_periodo BETWEEN p_desde AND p_hasta
   ORDER BY c.id_periodo, c.id_registro, d.id_registro;
END $$

-- ---------------------------------------------------------------------------------------------
-- Periods. Open for posting: the periods of the period table that have something to post, any
-- earlier posting notwithstanding (a run replaces its own lines): "R" income order lines, "D"
-- valid issued documents, "T" either. Newest first.

DROP PROCEDURE IF EXISTS ctb_periodos_x_contabilizar_r $$
CREATE PROCEDURE ctb_periodos_x_contabilizar_r()
BEGIN
  SELECT CAST(p.id_periodo AS UNSIGNED) AS id_periodo, p.nomperiodo
    FROM prg_periodo p
   WHERE p.id_periodo IN (SELECT periodo FROM ctb_lineas_orden)
   ORDER BY p.id_periodo DESC;
END $$

DROP PROCEDURE IF EXISTS ctb_periodos_x_contabilizar_d $$
CREATE PROCEDURE ctb_periodos_x_contabilizar_d()
BEGIN
  SELECT CAST(p.id_periodo AS UNSIGNED) AS id_periodo, p.nomperiodo
    FROM prg_periodo p
   WHERE p.id_periodo IN (SELECT DATE_FORMAT(fec_emision, '%Y%m') FROM ctb_docemitidos_cab
                           WHERE estado = 1 AND tipo_documento IN ('I', 'E'))
   ORDER BY p.id_periodo DESC;
END $$

DROP PROCEDURE IF EXISTS ctb_periodos_x_contabilizar $$
CREATE PROCEDURE ctb_periodos_x_contabilizar()
BEGIN
  SELECT CAST(p.id_periodo AS UNSIGNED) AS id_periodo, p.nomperiodo
    FROM prg_periodo p
   WHERE p.id_periodo IN (SELECT periodo FROM ctb_lineas_orden)
      OR p.id_periodo IN (SELECT DATE_FORMAT(fec_emision, '%Y%m') FROM ctb_docemitidos_cab
                           WHERE estado = 1 AND tipo_documento IN ('I', 'E'))
   ORDER BY p.id_periodo DESC;
END $$

DROP PROCEDURE IF EXISTS ctb_periodos_contabilizados_x_tipo_asiento $$
CREATE PROCEDURE ctb_periodos_contabilizados_x_tipo_asiento(p_id_tipo VARCHAR(3))
BEGIN
  SELECT g.id_periodo, IFNULL(p.nomperiodo, g.id_periodo) AS nomperiodo
    FROM (SELECT DISTINCT id_periodo FROM ctb_asientos WHERE tipo_documento = p_id_tipo) g
    LEFT JOIN prg_periodo p ON p.id_periodo = g.id_periodo
   ORDER BY g.id_periodo DESC;
END $$

DROP PROCEDURE IF EXISTS ctb_todos_periodos_contabilizado $$
CREATE PROCEDURE ctb_todos_periodos_contabilizado()
BEGIN
  SELECT g.id_periodo, IFNULL(p.nomperiodo, g.id_periodo) AS nombre_periodo
    FROM (SELECT DISTINCT id_periodo FROM ctb_asientos) g
    LEFT JOIN prg_periodo p ON p.id_periodo = g.id_periodo
   ORDER BY g.id_periodo DESC;
END $$

-- ---------------------------------------------------------------------------------------------
-- Posting-rule lookups.

DROP PROCEDURE IF EXISTS ctb_config_x_concepto $$
CREATE PROCEDURE ctb_config_x_concepto(p_id_concepto VARCHAR(4))
BEGIN
  SELECT r.desc_concepto, r.id_cuenta, IFNULL(a.descripcion, '') AS desc_cuenta,
         IFNULL(t.descripcion, '') AS desc_tipo_asiento, IF(r.columna = 'D', 'DEBE', 'HABER') AS columna,
         CASE r.valor_asignar WHEN 'A' THEN 'MONTO AFECTO' WHEN 'I' THEN 'MONTO TRIBUTO' ELSE 'MONTO TOTAL' END AS valor,
         r.id_registro, r.id_tipo_asiento
    FROM ctb_config_conceptos r
    LEFT JOIN ctb_plcuentas a ON a.id_cuenta = r.id_cuenta
    LEFT JOIN ctb_tipo_asientos t ON t.id_tipo_asiento = r.id_tipo_asiento
   WHERE r.id_concepto = p_id_concepto
   ORDER BY r.id_tipo_asiento, r.id_registro;
END $$

DROP PROCEDURE IF EXISTS ctb_cnf_x_concepto $$
CREATE PROCEDURE ctb_cnf_x_concepto(p_id_concepto VARCHAR(4))
BEGIN
  SELECT r.id_tipo_asiento, r.id_cuenta, r.columna, r.valor_asignar, r.id_registro, r.desc_concepto
    FROM ctb_config_conceptos r
   WHERE r.id_concepto = p_id_concepto
   ORDER BY r.id_tipo_asiento, r.id_registro;
END $$

-- Kind "C": the rules of the given document type; kind "R": those that post collection orders
-- (document type "XXX").
DROP PROCEDURE IF EXISTS ctb_configuracion_concepto_x_documento $$
CREATE PROCEDURE ctb_configuracion_concepto_x_documento(p_id_concepto VARCHAR(4), p_id_doctrib VARCHAR(3),
                                                        p_tipo VARCHAR(1))
BEGIN
  DECLARE v_doctrib VARCHAR(3) DEFAULT IF(p_tipo = 'R', 'XXX', p_id_doctrib);
  SELECT r.id_cuenta, IFNULL(a.descripcion, '') AS desc_cuenta, IFNULL(t.descripcion, '') AS desc_tasiento,
         IF(r.columna = 'D', 'DEBE', 'HABER') AS columna,
         CASE r.valor_asigna WHEN 'A' THEN 'MONTO AFECTO' WHEN 'I' THEN 'MONTO IMPUESTO' ELSE 'TOTAL ASIENTO' END AS valor,
         r.id_registro, r.id_tasiento, r.id_doctrib
    FROM ctb_cnfconceptos r
    LEFT JOIN ctb_plcuentas a ON a.id_cuenta = r.id_cuenta
    LEFT JOIN ctb_tipo_asientos t ON t.id_tipo_asiento = r.id_tasiento
   WHERE r.id_concepto = p_id_concepto AND r.id_doctrib = v_doctrib AND p_tipo IN ('C', 'R')
   ORDER BY r.id_tasiento, r.id_registro;
END $$

DROP PROCEDURE IF EXISTS ctb_config_conceptos_r $$
CREATE PROCEDURE ctb_config_conceptos_r()
BEGIN
  SELECT r.id_concepto, r.id_cuenta, IFNULL(a.descripcion, '') AS desc_cuenta, r.columna, r.valor_asigna,
         r.id_tasiento, r.id_registro
    FROM ctb_cnfconceptos r
    LEFT JOIN ctb_plcuentas a ON a.id_cuenta = r.id_cuenta
   WHERE r.id_doctrib = 'XXX'
   ORDER BY r.id_concepto, r.id_registro;
END $$

DROP PROCEDURE IF EXISTS ctb_conf_concep_tipo_asiento $$
CREATE PROCEDURE ctb_conf_concep_tipo_asiento(p_id_tipo VARCHAR(3))
BEGIN
  SELECT r.id_concepto, r.id_doctrib, r.id_cuenta, IFNULL(a.descripcion, '') AS desc_cuenta, r.columna,
         r.valor_asigna, r.id_registro
    FROM ctb_cnfconceptos r
    LEFT JOIN ctb_plcuentas a ON a.id_cuenta = r.id_cuenta
   WHERE r.id_tasiento = p_id_tipo
   ORDER BY r.id_concepto, r.id_doctrib, r.id_registro;
END $$

DROP PROCEDURE IF EXISTS ctb_listado_config_conceptos $$
CREATE PROCEDURE ctb_listado_config_conceptos()
BEGIN
  SELECT r.id_concepto, r.id_registro, r.id_cuenta, a.descripcion, LEFT(IFNULL(t.descripcion, ''), 30) AS tipo_asiento,
         IF(r.columna = 'D', 'DEBE', 'HABER') AS columna,
         CASE r.valor_asignar WHEN 'A' THEN 'MONTO AFECTO' WHEN 'I' THEN 'IMPUESTO' ELSE 'MONTO TOTAL' END AS valor,
         ctb_nombre_usuario(s.apepat, s.apemat, s.nombres, u.nombre_usuario) AS nomusuario, r.fec_registro
    FROM ctb_config_conceptos r
    LEFT JOIN ctb_plcuentas a ON a.id_cuenta = r.id_cuenta
    LEFT JOIN ctb_tipo_asientos t ON t.id_tipo_asiento = r.id_tipo_asiento
    LEFT JOIN seg_usuarios u ON u.id_usuario = r.id_user
    LEFT JOIN gen_personal s ON s.numdni = u.id_personal
   ORDER BY r.id_concepto, r.id_registro;
END $$

-- ---------------------------------------------------------------------------------------------
-- Concept lists.

-- confctbl "1" when the concept has a rule row in either rule table.
DROP PROCEDURE IF EXISTS ctb_listado_conceptos $$
CREATE PROCEDURE ctb_listado_conceptos()
BEGIN
  SELECT k.id_concepto, k.desc_larga, k.desc_corta, k.ingreso, k.egreso, k.ahorro, k.afecto_recargo,
         k.afecto_impuesto, k.estado, k.tipo_calculo,
         CASE k.tipo_calculo WHEN 'M' THEN 'MONTO VARIABLE POR DOCUMENTO' WHEN 'L' THEN 'MONTO CALCULADO POR LECTURA'
                             WHEN 'A' THEN 'MONTO CALCULADO POR DIA (ALQUILER)' WHEN 'F' THEN 'MONTO FIJO CONFIGURADO'
                             ELSE '' END AS desc_tcalculo,
         IF(r1.id_concepto IS NULL AND r2.id_concepto IS NULL, '0', '1') AS confctbl
    FROM cja_conceptos k
    LEFT JOIN (SELECT DISTINCT id_concepto FROM ctb_config_conceptos) r1 ON r1.id_concepto = k.id_concepto
    LEFT JOIN (SELECT DISTINCT id_concepto FROM ctb_cnfconceptos) r2 ON r2.id_concepto = k.id_concepto
   ORDER BY k.desc_larga;
END $$

-- The catalogue tree: the income group "I0000" and the expense group "E0000", each concept under
-- the group of its kind (under both when it is both).
DROP PROCEDURE IF EXISTS ctb_estructura_conceptos $$
CREATE PROCEDURE ctb_estructura_conceptos()
BEGIN
  SELECT 'I0000' AS identifica, '' AS id_padre, 'CONCEPTOS DE INGRESO' AS descripcion, 'I0000' AS id_concepto,
         0 AS nivel
  UNION ALL
  SELECT 'E0000', '', 'CONCEPTOS DE EGRESO', 'E0000', 0
  UNION ALL
  SELECT CONCAT('I', id_concepto), 'I0000', desc_larga, id_concepto, 1 FROM cja_conceptos WHERE ingreso = 1
  UNION ALL
  SELECT CONCAT('E', id_concepto), 'E0000', desc_larga, id_concepto, 1 FROM cja_conceptos WHERE egreso = 1
   ORDER BY nivel, identifica;
END $$

-- A concept's value sets, newest first.
DROP PROCEDURE IF EXISTS ctb_setconcepto $$
CREATE PROCEDURE ctb_setconcepto(p_id_concepto VARCHAR(4))
BEGIN
  SELECT s.id_registro, s.id_concepto, k.desc_larga AS desc_concepto,
         CASE WHEN k.ingreso = 1 THEN 'INGRESO' WHEN k.egreso = 1 THEN 'EGRESO' ELSE '' END AS tipo_concepto,
         CASE k.tipo_calculo WHEN 'M' THEN 'MONTO VARIABLE POR DOCUMENTO' WHEN 'L' THEN 'MONTO CALCULADO POR LECTURA'
                             WHEN 'A' THEN 'MONTO CALCULADO POR DIA (ALQUILER)' WHEN 'F' THEN 'MONTO FIJO CONFIGURADO'
                             ELSE '' END AS tipocalculo,
         s.fec_inicio, s.fec_fin, s.monto, s.estado
    FROM cja_seteo_conceptos s
    JOIN cja_conceptos k ON k.id_concepto = s.id_concepto
   WHERE s.id_concepto = p_id_concepto
   ORDER BY s.fec_inicio DESC, s.id_registro DESC;
END $$

-- The chart as a tree; nivel is the code's length, so that a parent always comes first.
DROP PROCEDURE IF EXISTS ctb_plctas_estructura $$
CREATE PROCEDURE ctb_plctas_estructura()
BEGIN
  SELECT id_cuenta AS identifica, id_padre, id_cuenta, descripcion, tipo, CHAR_LENGTH(id_cuenta) AS nivel
    FROM ctb_plcuentas
   ORDER BY nivel, id_cuenta;
END $$

-- ---------------------------------------------------------------------------------------------
-- Debts and collections (income orders; a line is unpaid while its balance is above zero).

DROP PROCEDURE IF EXISTS rpt_deudas_totales $$
CREATE PROCEDURE rpt_deudas_totales()
BEGIN
  SELECT c.id_persona, gen_apenom(p.apepat, p.apemat, p.nombres) AS apepat_persona, d.id_concepto,
         k.desc_larga AS desc_concepto, c.fecemision, IF(d.id_periodo = '', c.id_periodo, d.id_periodo) AS per_asignado,
         d.saldo, d.id_user_emite AS user_registra, c.idpuesto AS id_puesto, pu.codinterno AS dsc_puesto
    FROM cja_recibo_det d
    JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
    LEFT JOIN gen_puestos pu ON pu.id_puesto = c.idpuesto
   WHERE d.saldo > 0 AND c.tipo_recibo = 'I'
   ORDER BY c.id_persona, c.fecemision, d.id_registro;
END $$

DROP PROCEDURE IF EXISTS ctb_deudas_al_periodo $$
CREATE PROCEDURE ctb_deudas_al_periodo(p_periodo VARCHAR(6))
BEGIN
  SELECT c.id_persona, gen_apenom(p.apepat, p.apemat, p.nombres) AS apenom, d.id_concepto, k.desc_larga AS concepto,
         c.idpuesto AS id_puesto, pu.codinterno AS puesto, pe.nomperiodo AS nom_periodo, d.saldo
    FROM cja_recibo_det d
    JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
    LEFT JOIN gen_puestos pu ON pu.id_puesto = c.idpuesto
    LEFT JOIN prg_periodo pe ON pe.id_periodo = c.id_periodo
   WHERE d.saldo > 0 AND c.tipo_recibo = 'I' AND c.id_periodo <= p_periodo
   ORDER BY apenom, c.id_periodo, d.id_registro;
END $$

DROP PROCEDURE IF EXISTS ctb_rpt_deudas_a_periodo $$
CREATE PROCEDURE ctb_rpt_deudas_a_periodo(p_periodo VARCHAR(6))
BEGIN
  SELECT g.id_persona AS socio, gen_apenom(p.apepat, p.apemat, p.nombres) AS apenom, g.id_concepto,
         k.desc_larga AS desc_concepto, g.saldo, p_periodo AS id_periodo
    FROM (SELECT c.id_persona, d.id_concepto, SUM(d.saldo) AS saldo
            FROM cja_recibo_det d
            JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
           WHERE d.saldo > 0 AND c.tipo_recibo = 'I' AND c.id_periodo <= p_periodo
           GROUP BY c.id_persona, d.id_concepto) g
    LEFT JOIN gen_personas p ON p.id_persona = g.id_persona
    LEFT JOIN cja_conceptos k ON k.id_concepto = g.id_concepto
   ORDER BY apenom, g.id_concepto;
END $$

-- perpago: the month in which a valid document line paid the order line (its cash movement, or
-- its issue date while on credit); null while unpaid.
DROP PROCEDURE IF EXISTS ctb_preprovicio_x_concepto_periodo $$
CREATE PROCEDURE ctb_preprovicio_x_concepto_periodo(p_id_concepto VARCHAR(4), p_periodo VARCHAR(6))
BEGIN
  SELECT c.id_persona, gen_apenom(p.apepat, p.apemat, p.nombres) AS apenom, c.idpuesto AS id_puesto,
         pu.codinterno AS desc_puesto, c.fecemision, d.monto, d.saldo, g.perpago
    FROM cja_recibo_det d
    JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN gen_puestos pu ON pu.id_puesto = c.idpuesto
    LEFT JOIN (SELECT e.id_detorden,
                      DATE_FORMAT(MAX(IF(YEAR(e.fecmovcj) > 1900, e.fecmovcj, h.fec_emision)), '%Y%m') AS perpago
                 FROM ctb_docemitidos_det e
                 JOIN ctb_docemitidos_cab h ON h.id_documento = e.id_documento AND h.estado = 1
                WHERE e.estado = 1
                GROUP BY e.id_detorden) g ON g.id_detorden = d.id_registro
   WHERE d.id_concepto = p_id_concepto AND c.tipo_recibo = 'I'
     AND IF(d.id_periodo = '', c.id_periodo, d.id_periodo) = p_periodo
   ORDER BY apenom, d.id_registro;
END $$

DROP PROCEDURE IF EXISTS ctb_items_x_cobrar_x_persona $$
CREATE PROCEDURE ctb_items_x_cobrar_x_persona(p_id_persona VARCHAR(8))
BEGIN
  SELECT CONCAT(c.serie, '-', c.correlativo) AS orden, c.fecemision, pe.nomperiodo, k.desc_larga AS descripcion,
         NULL AS adic_concepto, d.saldo, d.id_concepto, d.id_registro, d.id_cabecera, IFNULL(k.ahorro, 0) AS reembolsa
    FROM cja_recibo_cab c
    JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
    LEFT JOIN prg_periodo pe ON pe.id_periodo = IF(d.id_periodo = '', c.id_periodo, d.id_periodo)
   WHERE c.id_persona = p_id_persona AND c.tipo_recibo = 'I' AND d.saldo > 0
   ORDER BY c.fecemision, c.id_registro, d.id_registro;
END $$

DROP PROCEDURE IF EXISTS ctb_documentos_x_cobrar $$
CREATE PROCEDURE ctb_documentos_x_cobrar()
BEGIN
  SELECT CONCAT(TRIM(IFNULL(t.descripcion, '')), ' ', c.serie, '-', c.correlativo) AS documento, c.razsocial,
         c.subtotal, c.impuesto, c.total, c.saldo, c.fec_emision, c.fecvenc, c.id_documento
    FROM ctb_docemitidos_cab c
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
   WHERE c.estado = 1 AND c.saldo > 0 AND c.fpago IN ('C07', 'C15', 'C30')
   ORDER BY c.fecvenc, c.id_documento;
END $$

DROP PROCEDURE IF EXISTS ctb_docemitidos_x_item $$
CREATE PROCEDURE ctb_docemitidos_x_item(p_id_detorden VARCHAR(10))
BEGIN
  SELECT t.descripcion AS documento, CONCAT(c.serie, '-', c.correlativo) AS numero, c.fec_emision,
         d.fecmovcj AS fec_cobro, d.subtotal, d.impuesto, d.total, f.descripcion AS fondo, c.id_documento
    FROM ctb_docemitidos_det d
    JOIN ctb_docemitidos_cab c ON c.id_documento = d.id_documento
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
    LEFT JOIN cja_fondoopera_cab f ON f.id_fondo = d.id_caja
   WHERE d.id_detorden = p_id_detorden AND d.estado = 1 AND c.estado = 1
   ORDER BY c.fec_emision, c.id_documento;
END $$

-- ---------------------------------------------------------------------------------------------
-- Issued documents.

DROP PROCEDURE IF EXISTS ctb_listado_documentos_emitidos $$
CREATE PROCEDURE ctb_listado_documentos_emitidos()
BEGIN
  SELECT CASE c.tipo_documento WHEN 'I' THEN 'INGRESO' WHEN 'E' THEN 'EGRESO' ELSE 'NOTA' END AS tipo_movimiento,
         t.descripcion AS documento, CONCAT(c.serie, '-', c.correlativo) AS sernum, c.fec_emision, c.fec_registro,
         c.razsocial, c.total,
         CASE c.fpago WHEN 'CT0' THEN 'CONTADO' WHEN 'C07' THEN 'CRÉDITO 7 DÍAS' WHEN 'C15' THEN 'CRÉDITO 15 DÍAS'
                      WHEN 'C30' THEN 'CRÉDITO 30 DÍAS' ELSE c.fpago END AS forma_pago,
         c.estado, CAST(IFNULL(a.adjuntos, 0) AS CHAR) AS adjuntos, c.envio_sunat, l.id_fondo, c.id_documento
    FROM ctb_docemitidos_cab c
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
    LEFT JOIN (SELECT id_documento, COUNT(*) AS adjuntos FROM gen_archivos GROUP BY id_documento) a
           ON a.id_documento = c.id_documento
    LEFT JOIN (SELECT id_documento, MIN(id_caja) AS id_fondo FROM ctb_docemitidos_det GROUP BY id_documento) l
           ON l.id_documento = c.id_documento
   ORDER BY c.fec_emision DESC, c.id_documento DESC;
END $$

DROP PROCEDURE IF EXISTS rpt_docemitodos_x_periodo $$
CREATE PROCEDURE rpt_docemitodos_x_periodo(p_desde DATE, p_hasta DATE)
BEGIN
  SELECT IF(c.tipo_documento = 'E', 'EGRESO', 'INGRESO') AS tipo_movimiento, t.descripcion, c.serie, c.correlativo,
         c.fec_emision, c.razsocial, d.desc_concepto AS desc_larga, d.adicional_concepto, d.subtotal AS afecto,
         d.inafecto, d.exonerado, d.impuesto, d.total, ts.descripcion AS docsustento, c.serdoc_sustento AS ser_sustento,
         c.numdoc_sutento AS num_sustento, f.descripcion AS fondo, c.estado
    FROM ctb_docemitidos_cab c
    JOIN ctb_docemitidos_det d ON d.id_documento = c.id_documento
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
    LEFT JOIN ctb_doctributario ts ON ts.id_doctrib = c.id_doc_sustento
    LEFT JOIN cja_fondoopera_cab f ON f.id_fondo = d.id_caja
   WHERE c.fec_emision BETWEEN p_desde AND p_hasta
   ORDER BY c.fec_emision, c.id_documento, d.id_registro;
END $$

-- ---------------------------------------------------------------------------------------------
-- Cash movements: the valid lines of valid issued documents, with the fund they moved and their
-- direction as cja_documentos gives it (a credit note and the lines it offsets move nothing).
-- docemitido is the document type's name (the panel of all movements groups by type).

DROP PROCEDURE IF EXISTS ctb_movims_caja_total $$
CREATE PROCEDURE ctb_movims_caja_total()
BEGIN
  SELECT c.fec_emision, c.sentido AS tipo_movimiento,
         CASE WHEN p.socio = 1 THEN 'S' WHEN p.inquilino = 1 THEN 'I' ELSE 'E' END AS tpersona,
         DATE_FORMAT(c.fec_emision, '%Y%m') AS idperiodo, d.id_concepto, d.desc_concepto, c.id_doctrib,
         IFNULL(t.descripcion, c.id_doctrib) AS docemitido, d.subtotal, d.impuesto, d.total
    FROM ctb_docemitidos_det d
    JOIN cja_documentos c ON c.id_documento = d.id_documento
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
   WHERE d.estado = 1 AND c.estado = 1 AND c.sentido IS NOT NULL AND d.id_control <> 'XXXXXXXXXX'
   ORDER BY c.fec_emision, d.id_registro;
END $$

DROP PROCEDURE IF EXISTS ctb_movimientos_periodo $$
CREATE PROCEDURE ctb_movimientos_periodo(p_desde DATE, p_hasta DATE)
BEGIN
  SELECT IF(c.sentido = 'E', 'EGRESO', 'INGRESO') AS movimiento, f.descripcion AS fondo,
         t.descripcion AS documento, c.correlativo AS num_docemitido, c.serie AS ser_docemitido,
         c.fec_emision AS fecemision, c.id_persona, c.numdni, c.numruc, pu.codinterno AS codunico,
         c.razsocial AS razonsocial, d.id_concepto, d.desc_concepto, NULL AS numcochera, d.subtotal, d.impuesto,
         d.total, r.id_periodo AS per_genera, DATE_FORMAT(d.fecmovcj, '%Y%m') AS permovimiento
    FROM ctb_docemitidos_det d
    JOIN cja_documentos c ON c.id_documento = d.id_documento
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
    LEFT JOIN cja_fondoopera_cab f ON f.id_fondo = d.id_caja
    LEFT JOIN gen_puestos pu ON pu.id_puesto = c.id_puesto
    LEFT JOIN cja_recibo_det r ON r.id_registro = d.id_detorden
   WHERE d.fecmovcj BETWEEN p_desde AND p_hasta AND d.estado = 1 AND c.estado = 1 AND c.sentido IS NOT NULL
     AND d.id_control <> 'XXXXXXXXXX'
   ORDER BY d.fecmovcj, d.id_registro;
END $$

DROP PROCEDURE IF EXISTS ctb_movim_caja_detalle $$
CREATE PROCEDURE ctb_movim_caja_detalle(p_id_fondo VARCHAR(10))
BEGIN
  SELECT d.id_registro, d.fecmovcj AS fecha, d.desc_concepto AS descripcion, c.id_persona, c.numdni, c.numruc,
         c.razsocial AS razonsocial, IF(c.sentido = 'E', 0, d.total) AS ingreso,
         IF(c.sentido = 'E', d.total, 0) AS egreso, IF(c.sentido = 'E', -d.total, d.total) AS saldo,
         t.descripcion AS desc_documento, c.serie, c.correlativo, ts.descripcion AS desc_docsutento,
         c.serdoc_sustento AS serdocsustento, c.numdoc_sutento AS numdocsustento,
         DATE_FORMAT(d.fecmovcj, '%Y%m') AS id_periodo
    FROM ctb_docemitidos_det d
    JOIN cja_documentos c ON c.id_documento = d.id_documento
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
    LEFT JOIN ctb_doctributario ts ON ts.id_doctrib = c.id_doc_sustento
   WHERE d.id_caja = p_id_fondo AND d.estado = 1 AND c.estado = 1 AND YEAR(d.fecmovcj) > 1900 AND c.sentido IS NOT NULL
     AND d.id_control <> 'XXXXXXXXXX'
   ORDER BY d.id_registro;
END $$

DROP PROCEDURE IF EXISTS ctb_movim_caja_cabecera $$
CREATE PROCEDURE ctb_movim_caja_cabecera(p_id_fondo VARCHAR(10))
BEGIN
  SELECT c.id_documento, c.fec_emision, c.id_persona, c.numdni, c.numruc, c.razsocial,
         IF(c.sentido = 'E', 0, g.total) AS ingreso, IF(c.sentido = 'E', g.total, 0) AS egreso,
         IF(c.sentido = 'E', -g.total, g.total) AS saldo, t.descripcion AS desc_documento, c.serie,
         c.correlativo, ts.descripcion AS desc_docsutento, c.serdoc_sustento AS serdocsustento,
         c.numdoc_sutento AS numdocsustento
    FROM (SELECT id_documento, SUM(total) AS total FROM ctb_docemitidos_det
           WHERE id_caja = p_id_fondo AND estado = 1 AND YEAR(fecmovcj) > 1900 AND id_control <> 'XXXXXXXXXX'
           GROUP BY id_documento) g
    JOIN cja_documentos c ON c.id_documento = g.id_documento AND c.estado = 1 AND c.sentido IS NOT NULL
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
    LEFT JOIN ctb_doctributario ts ON ts.id_doctrib = c.id_doc_sustento
   ORDER BY c.id_documento;
END $$

DELIMITER ;

DELIMITER $$

-- Deletes one account of the chart, refused while a journal line, a posting rule, a concept's link
-- or a fixed slot names it (they would name an account that no longer exists). Its children stay.
DROP PROCEDURE IF EXISTS ctb_plcuentas_eliminar $$
CREATE PROCEDURE ctb_plcuentas_eliminar(p_id_cuenta VARCHAR(12))
BEGIN
  IF EXISTS (SELECT 1 FROM ctb_asientos WHERE id_cuenta = p_id_cuenta) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La cuenta tiene asientos registrados, no se puede eliminar';
  END IF;
  IF EXISTS (SELECT 1 FROM ctb_config_conceptos WHERE id_cuenta = p_id_cuenta)
     OR EXISTS (SELECT 1 FROM ctb_cnfconceptos WHERE id_cuenta = p_id_cuenta)
     OR EXISTS (SELECT 1 FROM cja_conceptos
                 WHERE p_id_cuenta IN (db_provic, hb_provic, db_movcja, hb_movcja, db_reconoc, hb_reconoc, id_ctactb))
     OR EXISTS (SELECT 1 FROM ctb_confg_conceptos
                 WHERE p_id_cuenta IN (db_provic_afecto, db_provic_impuesto, hb_provic_afecto, hb_provic_impuesto,
                                       db_provic_fracc, hb_provic_fracc, hb_provic_frac_capital, db_caja_afecto,
                                       hb_caja_afecto, db_caja_ingreso, hb_caja_ing_impuesto, hb_caja_ing_afecto,
                                       db_cta_banco, db_reconoc, hb_reconoc)) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'La cuenta está asignada en la configuración contable de conceptos, no se puede eliminar';
  END IF;
  DELETE FROM ctb_plcuentas WHERE id_cuenta = p_id_cuenta;
END $$

DELIMITER ;

DELIMITER $$

-- The fixed slots of a concept: a slot sent empty is stored as twelve zeros, the empty slot.
DROP FUNCTION IF EXISTS ctb_slot $$
CREATE FUNCTION ctb_slot(p VARCHAR(12)) RETURNS VARCHAR(12) DETERMINISTIC
RETURN IF(TRIM(IFNULL(p, '')) = '', '000000000000', TRIM(p)) $$

DROP PROCEDURE IF EXISTS ctbconfgconceptos_Insertar $$
CREATE PROCEDURE ctbconfgconceptos_Insertar(
  p_id_concepto VARCHAR(4),
  p_db_provic_afecto VARCHAR(12),
  p_db_provic_impuesto VARCHAR(12),
  p_hb_provic_afecto VARCHAR(12),
  p_hb_provic_impuesto VARCHAR(12),
  p_db_provic_fracc VARCHAR(12),
  p_hb_provic_fracc VARCHAR(12),
  p_hb_provic_frac_capital VARCHAR(12),
  p_db_caja_afecto VARCHAR(12),
  p_hb_caja_afecto VARCHAR(12),
  p_db_caja_ingreso VARCHAR(12),
  p_hb_caja_ing_impuesto VARCHAR(12),
  p_hb_caja_ing_afecto VARCHAR(12),
  p_db_cta_banco VARCHAR(12),
  p_db_reconoc VARCHAR(12),
  p_hb_reconoc VARCHAR(12))
BEGIN
  INSERT INTO ctb_confg_conceptos (id_concepto, db_provic_afecto, db_provic_impuesto, hb_provic_afecto, hb_provic_impuesto, db_provic_fracc, hb_provic_fracc, hb_provic_frac_capital, db_caja_afecto, hb_caja_afecto, db_caja_ingreso, hb_caja_ing_impuesto, hb_caja_ing_afecto, db_cta_banco, db_reconoc, hb_reconoc)
  VALUES (p_id_concepto, ctb_slot(p_db_provic_afecto), ctb_slot(p_db_provic_impuesto), ctb_slot(p_hb_provic_afecto), ctb_slot(p_hb_provic_impuesto), ctb_slot(p_db_provic_fracc), ctb_slot(p_hb_provic_fracc), ctb_slot(p_hb_provic_frac_capital), ctb_slot(p_db_caja_afecto), ctb_slot(p_hb_caja_afecto), ctb_slot(p_db_caja_ingreso), ctb_slot(p_hb_caja_ing_impuesto), ctb_slot(p_hb_caja_ing_afecto), ctb_slot(p_db_cta_banco), ctb_slot(p_db_reconoc), ctb_slot(p_hb_reconoc));
END $$

DROP PROCEDURE IF EXISTS ctbconfgconceptos_Modificar $$
CREATE PROCEDURE ctbconfgconceptos_Modificar(
  p_id_concepto VARCHAR(4),
  p_db_provic_afecto VARCHAR(12),
  p_db_provic_impuesto VARCHAR(12),
  p_hb_provic_afecto VARCHAR(12),
  p_hb_provic_impuesto VARCHAR(12),
  p_db_provic_fracc VARCHAR(12),
  p_hb_provic_fracc VARCHAR(12),
  p_hb_provic_frac_capital VARCHAR(12),
  p_db_caja_afecto VARCHAR(12),
  p_hb_caja_afecto VARCHAR(12),
  p_db_caja_ingreso VARCHAR(12),
  p_hb_caja_ing_impuesto VARCHAR(12),
  p_hb_caja_ing_afecto VARCHAR(12),
  p_db_cta_banco VARCHAR(12),
  p_db_reconoc VARCHAR(12),
  p_hb_reconoc VARCHAR(12))
BEGIN
  UPDATE ctb_confg_conceptos
     SET db_provic_afecto = ctb_slot(p_db_provic_afecto),
         db_provic_impuesto = ctb_slot(p_db_provic_impuesto),
         hb_provic_afecto = ctb_slot(p_hb_provic_afecto),
         hb_provic_impuesto = ctb_slot(p_hb_provic_impuesto),
         db_provic_fracc = ctb_slot(p_db_provic_fracc),
         hb_provic_fracc = ctb_slot(p_hb_provic_fracc),
         hb_provic_frac_capital = ctb_slot(p_hb_provic_frac_capital),
         db_caja_afecto = ctb_slot(p_db_caja_afecto),
         hb_caja_afecto = ctb_slot(p_hb_caja_afecto),
         db_caja_ingreso = ctb_slot(p_db_caja_ingreso),
         hb_caja_ing_impuesto = ctb_slot(p_hb_caja_ing_impuesto),
         hb_caja_ing_afecto = ctb_slot(p_hb_caja_ing_afecto),
         db_cta_banco = ctb_slot(p_db_cta_banco),
         db_reconoc = ctb_slot(p_db_reconoc),
         hb_reconoc = ctb_slot(p_hb_reconoc)
   WHERE id_concepto = p_id_concepto;
END $$

DELIMITER ;

DELIMITER $$

-- The concept's six ledger links, written together and nothing else of the concept; a link sent
-- empty is stored as twelve X, the concept without that account.
DROP PROCEDURE IF EXISTS cjaconceptos_vincular_contable $$
CREATE PROCEDURE cjaconceptos_vincular_contable(
  p_id_concepto VARCHAR(4),
  p_db_provic VARCHAR(12),
  p_hb_provic VARCHAR(12),
  p_db_movcja VARCHAR(12),
  p_hb_movcja VARCHAR(12),
  p_db_reconoc VARCHAR(12),
  p_hb_reconoc VARCHAR(12))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM cja_conceptos WHERE id_concepto = p_id_concepto) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El Concepto no existe';
  END IF;
  UPDATE cja_conceptos
     SET db_provic = IF(TRIM(p_db_provic) = '', 'XXXXXXXXXXXX', TRIM(p_db_provic)),
         hb_provic = IF(TRIM(p_hb_provic) = '', 'XXXXXXXXXXXX', TRIM(p_hb_provic)),
         db_movcja = IF(TRIM(p_db_movcja) = '', 'XXXXXXXXXXXX', TRIM(p_db_movcja)),
         hb_movcja = IF(TRIM(p_hb_movcja) = '', 'XXXXXXXXXXXX', TRIM(p_hb_movcja)),
         db_reconoc = IF(TRIM(p_db_reconoc) = '', 'XXXXXXXXXXXX', TRIM(p_db_reconoc)),
         hb_reconoc = IF(TRIM(p_hb_reconoc) = '', 'XXXXXXXXXXXX', TRIM(p_hb_reconoc))
   WHERE id_concepto = p_id_concepto;
END $$

DELIMITER ;

DELIMITER $$

-- ---------------------------------------------------------------- posting runs
-- A run writes its lines in three steps, so that it takes effect whole or not at all although
-- the program renews its connection every thousand lines: ctb_corrida_asientos_iniciar gives the
-- run's number, ctb_corrida_asientos_cargar stages a block of lines (each call commits on its
-- own), and ctb_corrida_asientos_aplicar, in one transaction, deletes the lines the run replaces,
-- draws the run's numbers from CTB04 and moves the staged lines into the journal.

DROP PROCEDURE IF EXISTS ctb_corrida_asientos_iniciar $$
CREATE PROCEDURE ctb_corrida_asientos_iniciar(p_id_periodo VARCHAR(6), p_tipo_documento VARCHAR(3),
                                              p_id_usuario VARCHAR(10))
BEGIN
  DELETE l FROM ctb_asientos_carga l
    JOIN ctb_asientos_corrida c ON c.id_corrida = l.id_corrida
   WHERE c.fec_inicio < NOW() - INTERVAL 1 DAY;
  DELETE FROM ctb_asientos_corrida WHERE fec_inicio < NOW() - INTERVAL 1 DAY;
  INSERT INTO ctb_asientos_corrida (id_periodo, tipo_documento, id_usuario, fec_inicio)
  VALUES (p_id_periodo, p_tipo_documento, p_id_usuario, NOW());
  SELECT LAST_INSERT_ID() AS id_corrida;
END $$

-- p_lineas: a JSON array of lines, each [cuenta, debe, haber, regasiento, fec_asiento yyyy-mm-dd,
-- torigen, cabecera, detalle], amounts as texts; they take positions p_desde, p_desde + 1, ...
DROP PROCEDURE IF EXISTS ctb_corrida_asientos_cargar $$
CREATE PROCEDURE ctb_corrida_asientos_cargar(p_id_corrida BIGINT, p_desde INT, p_lineas LONGTEXT)
BEGIN
  IF NOT EXISTS (SELECT 1 FROM ctb_asientos_corrida WHERE id_corrida = p_id_corrida) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La contabilización ya no está en curso';
  END IF;
  INSERT INTO ctb_asientos_carga (id_corrida, orden, id_cuenta, debe, haber, id_regasiento, fec_asiento, torigen,
                                  id_cabecera, id_detalle)
  SELECT p_id_corrida, p_desde + j.n - 1, j.id_cuenta, j.debe, j.haber, j.id_regasiento, j.fec_asiento, j.torigen,
         j.id_cabecera, j.id_detalle
    FROM JSON_TABLE(p_lineas, '$[*]' COLUMNS (
           n FOR ORDINALITY,
           id_cuenta VARCHAR(12) PATH '$[0]' ERROR ON EMPTY,
           debe DECIMAL(14,2) PATH '$[1]' ERROR ON EMPTY,
           haber DECIMAL(14,2) PATH '$[2]' ERROR ON EMPTY,
           id_regasiento VARCHAR(10) PATH '$[3]' ERROR ON EMPTY,
           fec_asiento DATE PATH '$[4]' ERROR ON EMPTY,
           torigen VARCHAR(1) PATH '$[5]' ERROR ON EMPTY,
           id_cabecera VARCHAR(10) PATH '$[6]' ERROR ON EMPTY,
           id_detalle VARCHAR(10) PATH '$[7]' ERROR ON EMPTY)) j;
END $$

-- p_reemplazo: "A" the run replaces the period's automatic lines of its kind, "T" every line of
-- the kind, "N" none. p_numeracion: "C" the lines take counter + 1 .. counter + n and the counter
-- is left at counter + n; "G" as if the first number were drawn by generar_indice: the lines take
-- the same numbers and the counter is left one further (counter + n + 1, also without lines).
-- An empty p_id_periodo (runs that replace nothing) gives each line the period of its own date.
-- p_lineas is the count the program staged; a run missing any of them is refused.
-- Answers the first and last numbers given (0 and 0 without lines) and the counter as left.
DROP PROCEDURE IF EXISTS ctb_corrida_asientos_aplicar $$
CREATE PROCEDURE ctb_corrida_asientos_aplicar(p_id_corrida BIGINT, p_id_periodo VARCHAR(6),
                                              p_tipo_documento VARCHAR(3), p_tipo VARCHAR(1), p_reemplazo CHAR(1),
                                              p_numeracion CHAR(1), p_fec_registro DATE,
                                              p_user_registra VARCHAR(10), p_lineas INT)
BEGIN
  DECLARE v_n INT;
  DECLARE v_cantidad INT;
  DECLARE v_ultimo BIGINT;
  DECLARE v_primero BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho INT;
  DECLARE v_desde INT;
  DECLARE v_hasta INT;
  DECLARE v_fin INT;
  DECLARE v_cabeza VARCHAR(30);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  IF p_reemplazo NOT IN ('A', 'T', 'N') OR p_numeracion NOT IN ('C', 'G') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Forma de contabilización no válida';
  END IF;
  START TRANSACTION;
  -- Runs end one at a time: the counter's row is taken before anything is deleted, so two runs of
  -- one period and kind never interleave their deletes and inserts (they would deadlock on the
  -- journal's index); the later one replaces the earlier one's lines whole.
  SELECT Valor_Indice INTO v_ultimo FROM prg_tablas WHERE Id_Tabla = 'CTB04' FOR UPDATE;
  IF NOT EXISTS (SELECT 1 FROM ctb_asientos_corrida WHERE id_corrida = p_id_corrida FOR UPDATE) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La contabilización ya no está en curso';
  END IF;
  SELECT COUNT(*) INTO v_n FROM ctb_asientos_carga WHERE id_corrida = p_id_corrida;
  IF v_n <> p_lineas THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No llegaron todos los asientos de la contabilización';
  END IF;
  IF p_reemplazo = 'A' THEN
    DELETE FROM ctb_asientos WHERE id_periodo = p_id_periodo AND tipo_documento = p_tipo_documento AND tipo = 'A';
  ELSEIF p_reemplazo = 'T' THEN
    DELETE FROM ctb_asientos WHERE id_periodo = p_id_periodo AND tipo_documento = p_tipo_documento;
  END IF;
  SET v_cantidad = v_n + IF(p_numeracion = 'G', 1, 0);
  IF v_cantidad > 0 THEN
    -- The one draw of the run's numbers: the counter's row stays locked until the commit, so no
    -- other writer is given any of them.
    CALL gen_nuevos_indices('CTB04', v_cantidad, v_ultimo, v_prefijo, v_ancho);
    SET v_primero = v_ultimo - v_cantidad + 1;
  ELSE
    SELECT Valor_Indice INTO v_ultimo FROM prg_tablas WHERE Id_Tabla = 'CTB04';
    SET v_primero = v_ultimo + 1;
  END IF;
  -- The run's ids are the bare counter in ten digits, whatever prefix the counter's row names:
  -- line l takes v_primero + l.orden - 1. They go in one statement per digit count of those
  -- numbers (one, unless the run crosses a power of ten), each with the formatter's head for it.
  SELECT IFNULL(MIN(orden), 1), IFNULL(MAX(orden), 0) INTO v_desde, v_fin
    FROM ctb_asientos_carga WHERE id_corrida = p_id_corrida;
  WHILE v_desde <= v_fin DO
    SET v_hasta = LEAST(v_fin, CAST(REPEAT('9', CHAR_LENGTH(v_primero + v_desde - 1)) AS SIGNED) - v_primero + 1);
    SET v_cabeza = gen_formato_cabeza('', 10, v_primero + v_desde - 1);
    INSERT INTO ctb_asientos (id_registro, id_periodo, id_cuenta, debe, haber, tipo_documento, id_regasiento, estado,
                              fec_asiento, fec_registro, user_registra, tipo, torigen, id_cabecera, id_detalle)
    SELECT CONCAT(v_cabeza, v_primero + l.orden - 1),
           IF(p_id_periodo = '', DATE_FORMAT(l.fec_asiento, '%Y%m'), p_id_periodo), l.id_cuenta, l.debe, l.haber,
           p_tipo_documento, l.id_regasiento, 1, l.fec_asiento, p_fec_registro, p_user_registra, p_tipo, l.torigen,
           l.id_cabecera, l.id_detalle
      FROM ctb_asientos_carga l
     WHERE l.id_corrida = p_id_corrida AND l.orden BETWEEN v_desde AND v_hasta
     ORDER BY l.orden;
    SET v_desde = v_hasta + 1;
  END WHILE;
  DELETE FROM ctb_asientos_carga WHERE id_corrida = p_id_corrida;
  DELETE FROM ctb_asientos_corrida WHERE id_corrida = p_id_corrida;
  COMMIT;
  SELECT IF(v_n > 0, v_primero, 0) AS primero, IF(v_n > 0, v_primero + v_n - 1, 0) AS ultimo, v_ultimo AS contador;
END $$

-- A run given up: its staged lines go.
DROP PROCEDURE IF EXISTS ctb_corrida_asientos_descartar $$
CREATE PROCEDURE ctb_corrida_asientos_descartar(p_id_corrida BIGINT)
BEGIN
  DELETE FROM ctb_asientos_carga WHERE id_corrida = p_id_corrida;
  DELETE FROM ctb_asientos_corrida WHERE id_corrida = p_id_corrida;
END $$

-- The journal lines of a period and kind; p_tipo empty counts every tipo.
DROP PROCEDURE IF EXISTS ctb_asientos_contar $$
CREATE PROCEDURE ctb_asientos_contar(p_id_periodo VARCHAR(6), p_tipo_documento VARCHAR(3), p_tipo VARCHAR(1))
BEGIN
  SELECT COUNT(*) AS cantidad
    FROM ctb_asientos
   WHERE id_periodo = p_id_periodo AND tipo_documento = p_tipo_documento AND (p_tipo = '' OR tipo = p_tipo);
END $$

-- The active entry types in ascending id; p_origen "R" or "C" keeps that origin, empty every one.
DROP PROCEDURE IF EXISTS ctb_tipo_asientos_activos $$
CREATE PROCEDURE ctb_tipo_asientos_activos(p_origen VARCHAR(1))
BEGIN
  SELECT id_tipo_asiento, descripcion, estado, origen
    FROM ctb_tipo_asientos
   WHERE estado = 1 AND (p_origen = '' OR origen = p_origen)
   ORDER BY id_tipo_asiento;
END $$

DELIMITER ;

DELIMITER $$

-- ---------------------------------------------------------------- books, registers, statements
-- One journal line with what the books print of it: the account's name, the gloss (the text of
-- the document line it posts, else the concept of its order line, else its entry type, else its
-- posting kind), and the supporting document (the issued document for torigen "C", the
-- collection order for "R").
CREATE OR REPLACE VIEW ctb_lineas_libro AS
  SELECT a.id_registro, a.id_periodo, a.id_cuenta, a.debe, a.haber, a.tipo_documento, a.id_regasiento, a.fec_asiento,
         a.tipo, a.torigen, a.id_cabecera, a.id_detalle,
         IFNULL(c.descripcion, '') AS desc_cuenta,
         CASE a.tipo_documento WHEN 'I' THEN 'SALDO INICIAL' WHEN 'IM' THEN 'ASIENTO MANUAL'
           ELSE COALESCE(NULLIF(dd.desc_concepto, ''), k.desc_larga, ta.descripcion,
                         CASE a.tipo_documento WHEN 'RB' THEN 'PROVISION DE ORDENES DE COBRO'
                           WHEN 'MV' THEN 'MOVIMIENTO DE CAJA' WHEN 'RC' THEN 'RECONOCIMIENTO DE INGRESOS' ELSE '' END)
         END AS glosa,
         IFNULL(COALESCE(dd.desc_concepto, k.desc_larga), '') AS concepto_linea,
         IFNULL(dd.adicional_concepto, '') AS adicional_concepto,
         CASE WHEN d.id_documento IS NOT NULL THEN IF(d.numruc <> '', '6', IF(d.numdni <> '', '1', '0'))
              ELSE '' END AS tdoc_emisor,
         IFNULL(IF(d.numruc <> '', d.numruc, d.numdni), '') AS numdocemisor,
         CASE WHEN d.id_documento IS NOT NULL THEN IF(IFNULL(t.cod_sunat, 'XX') = 'XX', '00', t.cod_sunat)
              WHEN r.id_registro IS NOT NULL THEN '00' ELSE '' END AS tipo_comprob,
         IFNULL(COALESCE(d.serie, r.serie), '') AS serdoc,
         IFNULL(COALESCE(d.correlativo, r.correlativo), '') AS numdoc,
         IFNULL(COALESCE(d.fec_emision, r.fecemision), a.fec_asiento) AS fecemision,
         IFNULL(d.fecvenc, IFNULL(r.fecemision, a.fec_asiento)) AS fecvencim,
         IFNULL(COALESCE(CONCAT(d.serie, '-', d.correlativo), CONCAT(r.serie, '-', r.correlativo)), '') AS sercor_documento
    FROM ctb_asientos a
    LEFT JOIN ctb_plcuentas c ON c.id_cuenta = a.id_cuenta
    LEFT JOIN ctb_tipo_asientos ta ON ta.id_tipo_asiento = a.tipo_documento
    LEFT JOIN ctb_docemitidos_cab d ON a.torigen = 'C' AND d.id_documento = a.id_cabecera
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = d.id_doctrib
    LEFT JOIN ctb_docemitidos_det dd ON a.torigen = 'C' AND dd.id_registro = a.id_detalle
    LEFT JOIN cja_recibo_cab r ON a.torigen = 'R' AND r.id_registro = a.id_cabecera
    LEFT JOIN cja_recibo_det rd ON a.torigen = 'R' AND rd.id_registro = a.id_detalle
    LEFT JOIN cja_conceptos k ON k.id_concepto = COALESCE(dd.id_concepto, rd.id_concepto) $$

-- Journal book (electronic ledger 5.1): the record, then the 21 fields of a line.
DROP PROCEDURE IF EXISTS ctb_libro_diario_x_periodo_txt $$
CREATE PROCEDURE ctb_libro_diario_x_periodo_txt(p_id_periodo VARCHAR(6))
BEGIN
  SELECT l.id_registro AS `Id Registro`, CONCAT(l.id_periodo, '00') AS id_periodo, l.id_registro AS llave,
         CONCAT('M', RIGHT(l.id_registro, 9)) AS correlativo, l.id_cuenta, '' AS codlocal, '' AS ccosto,
         'PEN' AS tmoneda, l.tdoc_emisor, l.numdocemisor, l.tipo_comprob, l.serdoc, l.numdoc,
         l.fec_asiento AS feccontable, l.fecvencim, l.fecemision, LEFT(l.glosa, 200) AS glosa, '' AS glosaref,
         CAST(l.debe AS DECIMAL(14,2)) AS debe, CAST(l.haber AS DECIMAL(14,2)) AS haber, '' AS codigo,
         '1' AS estoperacion
    FROM ctb_lineas_libro l
   WHERE l.id_periodo = p_id_periodo
   ORDER BY l.id_registro;
END $$

DROP PROCEDURE IF EXISTS ctb_libro_diario_x_periodo_xls $$
CREATE PROCEDURE ctb_libro_diario_x_periodo_xls(p_id_periodo VARCHAR(6))
BEGIN
  SELECT l.id_registro, l.fec_asiento, l.glosa, '050100' AS codlibro, CONCAT('M', RIGHT(l.id_registro, 9)) AS correlativo,
         l.sercor_documento AS serdoc, l.id_cuenta, l.desc_cuenta, CAST(l.debe AS DECIMAL(14,2)) AS debe,
         CAST(l.haber AS DECIMAL(14,2)) AS haber
    FROM ctb_lineas_libro l
   WHERE l.id_periodo = p_id_periodo
   ORDER BY l.id_registro;
END $$

-- Received documents of the period (the payables), with what the purchase register prints.
CREATE OR REPLACE VIEW ctb_compras_registro AS
  SELECT p.id_documento, p.id_doctrib, IFNULL(t.descripcion, '') AS desc_doctributario,
         IF(IFNULL(t.cod_sunat, 'XX') = 'XX', '00', t.cod_sunat) AS cod_sunat, IFNULL(t.afecto_igv, 0) AS afecto_igv,
         p.serie, p.correlativo, p.fec_emision, p.fecvenc, IF(p.numruc <> '', 'RUC', IF(p.numdni <> '', 'DNI', '')) AS doc_cliente,
         IF(p.numruc <> '', '6', IF(p.numdni <> '', '1', '')) AS coddoc_cliente,
         IF(p.numruc <> '', p.numruc, p.numdni) AS numdoc_cliente, p.numruc, p.razsocial,
         p.afecto, GREATEST(p.total - p.afecto - p.impuesto, 0) AS inafecto, p.impuesto, p.total,
         CAST(1 AS DECIMAL(10,3)) AS tcambio, '' AS coddeposito
    FROM ctb_docxpagar p
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = p.id_doctrib $$

-- Valid issued documents with the authority's document code, with what the sales register
-- prints. A credit note counts negative however its amounts are stored (the live cancellations
-- copy the document's, the earlier one stores them negated as a note "N", which keeps the
-- cancelled document valid: left out, the register would show that sale with nothing taking it
-- back), and names the document it modifies: by id_docreferencia, or, for the note "N", by its
-- gloss (reason|code|series|number).
CREATE OR REPLACE VIEW ctb_ventas_registro AS
  SELECT d.id_documento, d.id_doctrib, t.descripcion AS desc_doctributario, t.cod_sunat, t.afecto_igv,
         d.serie, d.correlativo, d.fec_emision, d.fecvenc,
         IF(d.numruc <> '', 'RUC', IF(d.numdni <> '', 'DNI', '')) AS doc_cliente,
         IF(d.numruc <> '', '6', IF(d.numdni <> '', '1', '')) AS coddoc_cliente,
         IF(d.numruc <> '', d.numruc, d.numdni) AS numdoc_cliente, d.razsocial,
         IF(t.valor_inverso = 1, -1, 1) AS signo,
         CAST(IF(t.valor_inverso = 1, -ABS(d.subtotal), d.subtotal) AS DECIMAL(14,2)) AS total_afecto,
         CAST(IF(t.valor_inverso = 1, -ABS(d.total_inafecto), d.total_inafecto) AS DECIMAL(14,2)) AS inafecto,
         CAST(IF(t.valor_inverso = 1, -ABS(d.total_exonerado), d.total_exonerado) AS DECIMAL(14,2)) AS total_exonerado,
         CAST(d.dscto_sinimp AS DECIMAL(14,2)) AS dscto_afecto, CAST(d.dscto_impuesto AS DECIMAL(14,2)) AS dscto_igv,
         CAST(IF(t.valor_inverso = 1, -ABS(d.impuesto), d.impuesto) AS DECIMAL(14,2)) AS total_impuesto,
         CAST(IF(t.valor_inverso = 1, -ABS(d.total), d.total) AS DECIMAL(14,2)) AS total,
         CAST(1 AS DECIMAL(10,3)) AS tcambio,
         COALESCE(m.fec_emision,
                  IF(d.tipo_documento = 'N',
                     (SELECT MIN(g.fec_emision) FROM ctb_doctributario x
                        JOIN ctb_docemitidos_cab g ON g.id_doctrib = x.id_doctrib
                       WHERE x.cod_sunat = SUBSTRING_INDEX(SUBSTRING_INDEX(d.glosa, '|', 2), '|', -1)
                         AND g.serie = SUBSTRING_INDEX(SUBSTRING_INDEX(d.glosa, '|', 3), '|', -1)
                         AND g.correlativo = SUBSTRING_INDEX(d.glosa, '|', -1) AND g.tipo_documento = 'I'),
                     NULL),
                  DATE('1900-01-01')) AS fec_modif,
         COALESCE(tm.cod_sunat, IF(d.tipo_documento = 'N', SUBSTRING_INDEX(SUBSTRING_INDEX(d.glosa, '|', 2), '|', -1), ''))
           AS tdoc_modif,
         COALESCE(m.serie, IF(d.tipo_documento = 'N', SUBSTRING_INDEX(SUBSTRING_INDEX(d.glosa, '|', 3), '|', -1), ''))
           AS serie_modif,
         COALESCE(m.correlativo, IF(d.tipo_documento = 'N', SUBSTRING_INDEX(d.glosa, '|', -1), '')) AS numero_modif
    FROM ctb_docemitidos_cab d
    JOIN ctb_doctributario t ON t.id_doctrib = d.id_doctrib AND t.cod_sunat <> 'XX'
    LEFT JOIN ctb_docemitidos_cab m ON d.id_docreferencia <> '0000000000' AND m.id_documento = d.id_docreferencia
    LEFT JOIN ctb_doctributario tm ON tm.id_doctrib = m.id_doctrib
   WHERE d.estado = 1 AND d.tipo_documento IN ('I', 'N') $$

-- Purchase register (electronic ledger 8.1): the document, then its 42 fields.
DROP PROCEDURE IF EXISTS ctb_libro_registro_compra_txt $$
CREATE PROCEDURE ctb_libro_registro_compra_txt(p_id_periodo VARCHAR(6))
BEGIN
  DECLARE v_desde DATE DEFAULT ctb_inicio_periodo(p_id_periodo);
  SELECT c.id_documento AS `Id. Registro`, CONCAT(p_id_periodo, '00') AS Col01, c.id_documento AS Col02,
         'M00001' AS Col03, c.fec_emision AS Col04, c.fecvenc AS Col05, c.cod_sunat AS Col06, c.serie AS Col07,
         '0' AS Col08, c.correlativo AS Col09, '' AS Col10, c.coddoc_cliente AS Col11, c.numdoc_cliente AS Col12,
         LEFT(c.razsocial, 100) AS Col13, c.afecto AS Col14, c.impuesto AS Col15, 0.00 AS Col16, 0.00 AS Col17,
         0.00 AS Col18, 0.00 AS Col19, c.inafecto AS Col20, 0.00 AS Col21, 0.00 AS Col22, 0.00 AS Col23,
         c.total AS Col24, 'PEN' AS Col25, c.tcambio AS Col26, '' AS Col27, '' AS Col28, '' AS Col29, '' AS Col30,
         '' AS Col31, '' AS Col32, c.coddeposito AS Col33, '' AS Col34, '' AS Col35, '' AS Col36, '' AS Col37,
         '' AS Col38, '' AS Col39, '' AS Col40, '' AS Col41, '1' AS Col42
    FROM ctb_compras_registro c
   WHERE c.fec_emision >= v_desde AND c.fec_emision < v_desde + INTERVAL 1 MONTH
   ORDER BY c.fec_emision, c.id_documento;
END $$

DROP PROCEDURE IF EXISTS ctb_libro_registro_compra_xls $$
CREATE PROCEDURE ctb_libro_registro_compra_xls(p_id_periodo VARCHAR(6))
BEGIN
  DECLARE v_desde DATE DEFAULT ctb_inicio_periodo(p_id_periodo);
  SELECT c.id_documento AS `Id. Documento`, c.id_documento AS correlativo, c.fec_emision AS fecemision,
         c.fecvenc AS fecvecmto, c.cod_sunat AS coddocsunat, c.serie AS sernum, '' AS anio, c.correlativo AS numdua,
         c.coddoc_cliente AS tdocemisor, c.numdoc_cliente AS numruc, c.razsocial, c.afecto AS bimpon, c.impuesto AS igv,
         0.00 AS bimpexpot, 0.00 AS ifvexpot, 0.00 AS bimpnograb, 0.00 AS igvnograb, c.inafecto AS totdocngrab,
         0.00 AS isc, 0.00 AS otrib, c.total AS totdoc, '' AS comprb, c.coddeposito AS numdetrac, '' AS fecdectrac,
         c.tcambio, '' AS fecdocmodf, '' AS tdocmodf, '' AS sermodf, '' AS nummodif
    FROM ctb_compras_registro c
   WHERE c.fec_emision >= v_desde AND c.fec_emision < v_desde + INTERVAL 1 MONTH
   ORDER BY c.fec_emision, c.id_documento;
END $$

-- Sales register (electronic ledger 14.1): the document, then its 35 fields.
DROP PROCEDURE IF EXISTS ctb_libro_registro_venta_periodo_txt $$
CREATE PROCEDURE ctb_libro_registro_venta_periodo_txt(p_id_periodo VARCHAR(6))
BEGIN
  DECLARE v_desde DATE DEFAULT ctb_inicio_periodo(p_id_periodo);
  SELECT v.id_documento AS `Id. Registro`, CONCAT(p_id_periodo, '00') AS Col01, v.id_documento AS Col02,
         SUBSTRING(v.id_documento, 4, 7) AS Col03, v.fec_emision AS Col04,
         IF(v.fecvenc = v.fec_emision, NULL, v.fecvenc) AS Col05, v.cod_sunat AS Col06, v.serie AS Col07,
         v.correlativo AS Col08, '' AS Col09, v.coddoc_cliente AS Col10, v.numdoc_cliente AS Col11,
         LEFT(v.razsocial, 100) AS Col12, 0.00 AS Col13, v.total_afecto AS Col14, v.dscto_afecto AS Col15,
         v.total_impuesto AS Col16, v.dscto_igv AS Col17, v.total_exonerado AS Col18, v.inafecto AS Col19,
         0.00 AS Col20, 0.00 AS Col21, 0.00 AS Col22, 0.00 AS Col23, 0.00 AS Col24, v.total AS Col25, 'PEN' AS Col26,
         v.tcambio AS Col27, IF(v.tdoc_modif = '', NULL, v.fec_modif) AS Col28, v.tdoc_modif AS Col29,
         v.serie_modif AS Col30, v.numero_modif AS Col31, '' AS Col32, '' AS Col33, '' AS Col34, '1' AS Col35
    FROM ctb_ventas_registro v
   WHERE v.fec_emision >= v_desde AND v.fec_emision < v_desde + INTERVAL 1 MONTH
   ORDER BY v.fec_emision, v.id_documento;
END $$

DROP PROCEDURE IF EXISTS ctb_libro_registro_venta_periodo_xls $$
CREATE PROCEDURE ctb_libro_registro_venta_periodo_xls(p_id_periodo VARCHAR(6))
BEGIN
  DECLARE v_desde DATE DEFAULT ctb_inicio_periodo(p_id_periodo);
  SELECT v.id_documento AS `Id. Documento`, v.id_documento AS correlativo, v.fec_emision AS fecemision,
         v.fecvenc AS fecvcmto, v.cod_sunat AS tdoc, v.serie, v.correlativo AS numero, v.coddoc_cliente AS tdoccliente,
         v.numdoc_cliente AS numcliente, v.razsocial AS razsoc_cliente, 0.00 AS vfacexportacion,
         v.total_afecto AS bimpgrabada, v.total_exonerado AS exonerada, v.inafecto AS inacfecta, 0.00 AS isc,
         v.total_impuesto AS igv, 0.00 AS otrostrib, v.total AS totdoc, v.tcambio,
         IF(v.tdoc_modif = '', NULL, v.fec_modif) AS fecha, v.tdoc_modif AS tdocmodif, v.serie_modif AS sermodif,
         v.numero_modif AS nummodif
    FROM ctb_ventas_registro v
   WHERE v.fec_emision >= v_desde AND v.fec_emision < v_desde + INTERVAL 1 MONTH
   ORDER BY v.fec_emision, v.id_documento;
END $$

-- Cash and bank book (electronic ledger 1.1): the lines of the period on cash and bank accounts
-- (class 10), the record, then the 19 fields.
DROP PROCEDURE IF EXISTS ctb_libro_cajabancos_txt $$
CREATE PROCEDURE ctb_libro_cajabancos_txt(p_id_periodo VARCHAR(6))
BEGIN
  SELECT l.id_registro AS `Id. Registro`, CONCAT(l.id_periodo, '00') AS Col01, l.id_registro AS Col02,
         CONCAT('M', RIGHT(l.id_registro, 9)) AS Col03, l.id_cuenta AS Col04, '' AS Col05, '' AS Col06, 'PEN' AS Col07,
         l.tipo_comprob AS Col08, l.serdoc AS Col09, l.numdoc AS Col10, l.fec_asiento AS Col11, l.fecvencim AS Col12,
         l.fecemision AS Col13, LEFT(l.glosa, 200) AS Col14, '' AS Col15, CAST(l.debe AS DECIMAL(14,2)) AS Col16,
         CAST(l.haber AS DECIMAL(14,2)) AS Col17, '' AS Col18, '1' AS Col19
    FROM ctb_lineas_libro l
   WHERE l.id_periodo = p_id_periodo AND l.id_cuenta LIKE '10%'
   ORDER BY l.id_registro;
END $$

DROP PROCEDURE IF EXISTS ctb_libro_cajabancos_xls $$
CREATE PROCEDURE ctb_libro_cajabancos_xls(p_id_periodo VARCHAR(6))
BEGIN
  SELECT l.id_registro AS codunico, l.fec_asiento AS fecasiento, l.glosa AS desc_operacion, l.id_cuenta, l.desc_cuenta,
         CAST(l.debe AS DECIMAL(14,2)) AS deudor, CAST(l.haber AS DECIMAL(14,2)) AS acreedor
    FROM ctb_lineas_libro l
   WHERE l.id_periodo = p_id_periodo AND l.id_cuenta LIKE '10%'
   ORDER BY l.id_registro;
END $$

-- Simplified journal (electronic ledger 5.2): nine fields, no record column.
DROP PROCEDURE IF EXISTS ctb_libro_diario_simplificado_txt $$
CREATE PROCEDURE ctb_libro_diario_simplificado_txt(p_id_periodo VARCHAR(6))
BEGIN
  SELECT CONCAT(l.id_periodo, '00') AS Col01, l.id_registro AS Col02, CONCAT('M', RIGHT(l.id_registro, 9)) AS Col03,
         l.id_cuenta AS Col04, l.fec_asiento AS Col05, LEFT(l.glosa, 200) AS Col06, CAST(l.debe AS DECIMAL(14,2)) AS Col07,
         CAST(l.haber AS DECIMAL(14,2)) AS Col08, '1' AS Col09
    FROM ctb_lineas_libro l
   WHERE l.id_periodo = p_id_periodo
   ORDER BY l.id_registro;
END $$

-- The journal lines of the period with the grouping account of each (its title account, the
-- first two characters of its code).
DROP PROCEDURE IF EXISTS ctb_base_diario_simpliciado $$
CREATE PROCEDURE ctb_base_diario_simpliciado(p_id_periodo VARCHAR(6))
BEGIN
  SELECT l.id_registro, l.id_regasiento, l.fec_asiento, l.glosa, LEFT(l.id_cuenta, 2) AS ctaagrupa,
         CAST(l.debe AS DECIMAL(14,2)) AS debe, CAST(l.haber AS DECIMAL(14,2)) AS haber
    FROM ctb_lineas_libro l
   WHERE l.id_periodo = p_id_periodo
   ORDER BY l.id_registro;
END $$

-- The period's lines by account and date (no screen reads these two).
DROP PROCEDURE IF EXISTS ctb_libro_mayor_txt $$
CREATE PROCEDURE ctb_libro_mayor_txt(p_id_periodo VARCHAR(6))
BEGIN
  SELECT l.id_registro AS `Id Registro`, CONCAT(l.id_periodo, '00') AS id_periodo, l.id_registro AS llave,
         CONCAT('M', RIGHT(l.id_registro, 9)) AS correlativo, l.id_cuenta, l.fec_asiento AS feccontable,
         LEFT(l.glosa, 200) AS glosa, CAST(l.debe AS DECIMAL(14,2)) AS debe, CAST(l.haber AS DECIMAL(14,2)) AS haber,
         '1' AS estoperacion
    FROM ctb_lineas_libro l
   WHERE l.id_periodo = p_id_periodo
   ORDER BY l.id_cuenta, l.fec_asiento, l.id_registro;
END $$

DROP PROCEDURE IF EXISTS ctb_libro_mayor_xls $$
CREATE PROCEDURE ctb_libro_mayor_xls(p_id_periodo VARCHAR(6))
BEGIN
  SELECT l.id_cuenta, l.desc_cuenta, l.fec_asiento, l.id_registro, l.glosa, CAST(l.debe AS DECIMAL(14,2)) AS debe,
         CAST(l.haber AS DECIMAL(14,2)) AS haber
    FROM ctb_lineas_libro l
   WHERE l.id_periodo = p_id_periodo
   ORDER BY l.id_cuenta, l.fec_asiento, l.id_registro;
END $$

-- Register data of the first-generation register screens.
DROP PROCEDURE IF EXISTS ctb_obtener_datos_registro_compras $$
CREATE PROCEDURE ctb_obtener_datos_registro_compras(p_id_periodo VARCHAR(6))
BEGIN
  DECLARE v_desde DATE DEFAULT ctb_inicio_periodo(p_id_periodo);
  SELECT c.numruc, c.razsocial, c.desc_doctributario, c.serie, c.correlativo, c.fec_emision AS fecemision,
         c.afecto AS subtotal, c.impuesto, c.total, c.id_documento, c.fecvenc AS fvncto, c.cod_sunat,
         c.afecto_igv, c.tcambio, c.coddeposito
    FROM ctb_compras_registro c
   WHERE c.fec_emision >= v_desde AND c.fec_emision < v_desde + INTERVAL 1 MONTH
   ORDER BY c.fec_emision, c.id_documento;
END $$

DROP PROCEDURE IF EXISTS ctb_obtener_datos_registro_ventas $$
CREATE PROCEDURE ctb_obtener_datos_registro_ventas(p_id_periodo VARCHAR(6))
BEGIN
  DECLARE v_desde DATE DEFAULT ctb_inicio_periodo(p_id_periodo);
  SELECT v.numdoc_cliente AS numdocumento, v.razsocial, v.desc_doctributario, v.serie, v.correlativo, v.fec_emision,
         v.total_afecto AS subtotal, v.total_impuesto AS impuesto, v.total, v.id_documento, v.fecvenc, v.cod_sunat,
         v.coddoc_cliente AS tipodoc_cliente, v.afecto_igv, v.tcambio
    FROM ctb_ventas_registro v
   WHERE v.fec_emision >= v_desde AND v.fec_emision < v_desde + INTERVAL 1 MONTH
   ORDER BY v.fec_emision, v.id_documento;
END $$

-- Register data of the second-generation screens, whose grids show the leading columns in order
-- ("Doc." is doc_cliente, the kind's letters); `registrado` counts the earlier file versions that
-- hold the document.
DROP PROCEDURE IF EXISTS ctb_libro_registro_ventas $$
CREATE PROCEDURE ctb_libro_registro_ventas(p_id_periodo VARCHAR(6))
BEGIN
  DECLARE v_desde DATE DEFAULT ctb_inicio_periodo(p_id_periodo);
  SELECT v.desc_doctributario, v.serie, v.correlativo, v.fec_emision, v.doc_cliente, v.numdoc_cliente, v.razsocial,
         v.total_afecto, v.inafecto, v.total_exonerado, v.dscto_afecto, v.dscto_igv, v.total_impuesto, v.total,
         v.id_documento, v.id_doctrib, v.coddoc_cliente, v.fecvenc, v.cod_sunat, v.tcambio,
         CAST(IFNULL(g.veces, 0) AS CHAR) AS registrado
    FROM ctb_ventas_registro v
    LEFT JOIN (SELECT id_documento, COUNT(*) AS veces FROM ctb_regcomven WHERE registro = 'V' GROUP BY id_documento) g
      ON g.id_documento = v.id_documento
   WHERE v.fec_emision >= v_desde AND v.fec_emision < v_desde + INTERVAL 1 MONTH
   ORDER BY v.fec_emision, v.id_documento;
END $$

DROP PROCEDURE IF EXISTS ctb_libro_registro_compras $$
CREATE PROCEDURE ctb_libro_registro_compras(p_id_periodo VARCHAR(6))
BEGIN
  DECLARE v_desde DATE DEFAULT ctb_inicio_periodo(p_id_periodo);
  SELECT c.desc_doctributario, c.serie, c.correlativo, c.fec_emision, c.doc_cliente, c.numdoc_cliente, c.razsocial,
         c.afecto AS total_afecto, c.inafecto, 0.00 AS total_exonerado, 0.00 AS dscto_afecto, 0.00 AS dscto_igv,
         c.impuesto AS total_impuesto, c.total, c.id_documento, c.id_doctrib, c.coddoc_cliente, c.fecvenc, c.cod_sunat,
         c.tcambio, CAST(IFNULL(g.veces, 0) AS CHAR) AS registrado, c.coddeposito
    FROM ctb_compras_registro c
    LEFT JOIN (SELECT id_documento, COUNT(*) AS veces FROM ctb_regcomven WHERE registro = 'C' GROUP BY id_documento) g
      ON g.id_documento = c.id_documento
   WHERE c.fec_emision >= v_desde AND c.fec_emision < v_desde + INTERVAL 1 MONTH
   ORDER BY c.fec_emision, c.id_documento;
END $$

-- The documents of the newest version of a generated register file, read again from their
-- documents; in_txt is 1 for those with the counterpart's document number the file needs.
DROP PROCEDURE IF EXISTS ctb_genera_reg_comventa $$
CREATE PROCEDURE ctb_genera_reg_comventa(p_nombre_file VARCHAR(40))
BEGIN
  DECLARE v_version INT DEFAULT (SELECT MAX(version) FROM ctb_regcomven WHERE nombre_file = p_nombre_file);
  SELECT IF(x.numdoccliente <> '', 1, 0) AS in_txt, x.*
    FROM (SELECT v.id_documento, v.fec_emision AS femision, v.fecvenc AS fvenc, v.cod_sunat AS coddoc_sunat, v.serie,
                 v.correlativo, v.coddoc_cliente AS coddoccliente, v.numdoc_cliente AS numdoccliente, v.razsocial,
                 v.total_afecto AS afecto, v.dscto_afecto AS descuento, v.total_impuesto AS impuesto, v.dscto_igv,
                 v.total_exonerado AS exonerado, v.inafecto, v.total, v.tcambio, '' AS coddep_detraccion
            FROM ctb_regcomven g
            JOIN ctb_ventas_registro v ON v.id_documento = g.id_documento
           WHERE g.nombre_file = p_nombre_file AND g.version = v_version AND g.registro = 'V'
          UNION ALL
          SELECT c.id_documento, c.fec_emision, c.fecvenc, c.cod_sunat, c.serie, c.correlativo, c.coddoc_cliente,
                 c.numdoc_cliente, c.razsocial, c.afecto, 0.00, c.impuesto, 0.00, 0.00, c.inafecto, c.total, c.tcambio,
                 c.coddeposito
            FROM ctb_regcomven g
            JOIN ctb_compras_registro c ON c.id_documento = g.id_documento
           WHERE g.nombre_file = p_nombre_file AND g.version = v_version AND g.registro = 'C') x
   ORDER BY x.femision, x.id_documento;
END $$

DROP PROCEDURE IF EXISTS ctb_listado_regcomven_generados $$
CREATE PROCEDURE ctb_listado_regcomven_generados()
BEGIN
  SELECT IFNULL(p.nomperiodo, g.id_periodo) AS nomperiodo, MIN(g.fecgenera) AS fecgenera, MIN(g.user_genera) AS user_genera,
         g.nombre_file, g.id_periodo, g.registro, g.version, COUNT(*) AS documentos
    FROM ctb_regcomven g
    LEFT JOIN prg_periodo p ON p.id_periodo = g.id_periodo
   GROUP BY g.nombre_file, g.version, g.id_periodo, g.registro, p.nomperiodo
   ORDER BY g.id_periodo DESC, g.registro, g.version DESC;
END $$

-- Periods that have journal lines, newest first.
DROP PROCEDURE IF EXISTS ctb_periodos_contabilizados $$
CREATE PROCEDURE ctb_periodos_contabilizados()
BEGIN
  SELECT g.id_periodo, IFNULL(p.nomperiodo, g.id_periodo) AS nomperiodo
    FROM (SELECT DISTINCT id_periodo FROM ctb_asientos) g
    LEFT JOIN prg_periodo p ON p.id_periodo = g.id_periodo
   ORDER BY g.id_periodo DESC;
END $$

DROP PROCEDURE IF EXISTS ctb_datos_libro_diario $$
CREATE PROCEDURE ctb_datos_libro_diario(p_id_periodo VARCHAR(6))
BEGIN
  SELECT l.id_periodo, l.id_registro, l.fec_asiento, l.id_cuenta, l.desc_cuenta, CAST(l.debe AS DECIMAL(14,2)) AS debe,
         CAST(l.haber AS DECIMAL(14,2)) AS haber, l.concepto_linea, l.adicional_concepto, l.sercor_documento, l.glosa
    FROM ctb_lineas_libro l
   WHERE l.id_periodo = p_id_periodo
   ORDER BY l.fec_asiento, l.id_registro;
END $$

-- The ledger at a period: every account of the chart that has lines up to the period, itself or
-- under it, with its balance before the period, the period's debits and credits and the balance
-- after. A level stored as 0 is shown as the top level.
DROP PROCEDURE IF EXISTS ctb_libro_mayor_al_periodo $$
CREATE PROCEDURE ctb_libro_mayor_al_periodo(p_id_periodo VARCHAR(6))
BEGIN
  SELECT c.id_cuenta, c.descripcion, GREATEST(c.nivel, 1) AS nivel, c.tipo,
         CAST(SUM(m.antes) AS DECIMAL(14,2)) AS saldo_inicial, CAST(SUM(m.debe) AS DECIMAL(14,2)) AS debe_mes,
         CAST(SUM(m.haber) AS DECIMAL(14,2)) AS haber_mes,
         CAST(SUM(m.antes + m.debe - m.haber) AS DECIMAL(14,2)) AS saldo_final,
         IFNULL(p.nomperiodo, p_id_periodo) AS nomperiodo, p_id_periodo AS id_periodo
    FROM (SELECT a.id_cuenta, SUM(IF(a.id_periodo < p_id_periodo, a.debe - a.haber, 0)) AS antes,
                 SUM(IF(a.id_periodo = p_id_periodo, a.debe, 0)) AS debe, SUM(IF(a.id_periodo = p_id_periodo, a.haber, 0)) AS haber
            FROM ctb_asientos a
           WHERE a.id_periodo <= p_id_periodo
           GROUP BY a.id_cuenta) m
    JOIN ctb_plcuentas c ON m.id_cuenta LIKE CONCAT(c.id_cuenta, '%')
    LEFT JOIN prg_periodo p ON p.id_periodo = p_id_periodo
   GROUP BY c.id_cuenta, c.descripcion, c.nivel, c.tipo, p.nomperiodo
   ORDER BY c.id_cuenta;
END $$

-- Ledger file (electronic ledger 6.1): one finished line per journal line of the period; a "|",
-- CR or LF typed in a gloss becomes a blank (it would split the field or the line).
DROP PROCEDURE IF EXISTS ctb_genera_libro_mayor $$
CREATE PROCEDURE ctb_genera_libro_mayor(p_id_periodo VARCHAR(6))
BEGIN
  SELECT CONCAT(CONCAT_WS('|', CONCAT(l.id_periodo, '00'), l.id_registro, CONCAT('M', RIGHT(l.id_registro, 9)), l.id_cuenta,
                          '', '', 'PEN', l.tdoc_emisor, l.numdocemisor, l.tipo_comprob, l.serdoc, l.numdoc,
                          DATE_FORMAT(l.fec_asiento, '%d/%m/%Y'), DATE_FORMAT(l.fecvencim, '%d/%m/%Y'),
                          DATE_FORMAT(l.fecemision, '%d/%m/%Y'), REPLACE(REPLACE(REPLACE(LEFT(l.glosa, 200), '|', ' '), '\r', ' '), '\n', ' '), '',
                          CAST(l.debe AS DECIMAL(14,2)), CAST(l.haber AS DECIMAL(14,2)), '', '1'), '|') AS linea
    FROM ctb_lineas_libro l
   WHERE l.id_periodo = p_id_periodo
   ORDER BY l.id_cuenta, l.fec_asiento, l.id_registro;
END $$

-- The lines of the period on the accounts from p_desde to p_hasta, for the printed ledger.
DROP PROCEDURE IF EXISTS ctb_libro_mayor_analisis $$
CREATE PROCEDURE ctb_libro_mayor_analisis(p_id_periodo VARCHAR(6), p_desde VARCHAR(12), p_hasta VARCHAR(12))
BEGIN
  SELECT l.id_cuenta, l.fec_asiento, l.desc_cuenta, l.id_registro, l.glosa, l.sercor_documento,
         CAST(l.debe AS DECIMAL(14,2)) AS debe, CAST(l.haber AS DECIMAL(14,2)) AS haber
    FROM ctb_lineas_libro l
   WHERE l.id_periodo = p_id_periodo AND l.id_cuenta >= p_desde AND l.id_cuenta <= p_hasta
   ORDER BY l.id_cuenta, l.fec_asiento, l.id_registro;
END $$

DROP PROCEDURE IF EXISTS ctb_obtener_cuentas_cjabcos $$
CREATE PROCEDURE ctb_obtener_cuentas_cjabcos()
BEGIN
  SELECT c.id_cuenta, c.descripcion AS cuenta
    FROM ctb_plcuentas c
   WHERE c.id_cuenta LIKE '10%' AND EXISTS (SELECT 1 FROM ctb_asientos a WHERE a.id_cuenta = c.id_cuenta)
   ORDER BY c.id_cuenta;
END $$

-- The account's balance at the close of the period before p_id_periodo; NULL without lines.
DROP PROCEDURE IF EXISTS ctb_saldo_inicial_cuenta $$
CREATE PROCEDURE ctb_saldo_inicial_cuenta(p_id_cuenta VARCHAR(12), p_id_periodo VARCHAR(6))
BEGIN
  SELECT CAST(SUM(debe - haber) AS DECIMAL(14,2)) AS saldo
    FROM ctb_asientos
   WHERE id_cuenta = p_id_cuenta AND id_periodo < p_id_periodo;
END $$

DROP PROCEDURE IF EXISTS ctb_informacion_asientos_x_cuenta_periodo $$
CREATE PROCEDURE ctb_informacion_asientos_x_cuenta_periodo(p_id_cuenta VARCHAR(12), p_id_periodo VARCHAR(6))
BEGIN
  SELECT l.id_cabecera, l.fec_asiento, l.sercor_documento AS documento_referencia, l.glosa AS glosa_documento,
         l.concepto_linea AS desc_concepto, l.adicional_concepto AS adic_concepto, CAST(l.debe AS DECIMAL(14,2)) AS debe,
         CAST(l.haber AS DECIMAL(14,2)) AS haber, l.id_registro
    FROM ctb_lineas_libro l
   WHERE l.id_cuenta = p_id_cuenta AND l.id_periodo = p_id_periodo
   ORDER BY l.fec_asiento, l.id_registro;
END $$

-- Cash and bank file (electronic ledger 1.1): one finished line per line on a class-10 account;
-- the gloss as in the ledger file.
DROP PROCEDURE IF EXISTS ctb_genera_libro_cjabco $$
CREATE PROCEDURE ctb_genera_libro_cjabco(p_id_periodo VARCHAR(6))
BEGIN
  SELECT CONCAT(CONCAT_WS('|', CONCAT(l.id_periodo, '00'), l.id_registro, CONCAT('M', RIGHT(l.id_registro, 9)), l.id_cuenta,
                          '', '', 'PEN', l.tipo_comprob, l.serdoc, l.numdoc, DATE_FORMAT(l.fec_asiento, '%d/%m/%Y'),
                          DATE_FORMAT(l.fecvencim, '%d/%m/%Y'), DATE_FORMAT(l.fecemision, '%d/%m/%Y'),
                          REPLACE(REPLACE(REPLACE(LEFT(l.glosa, 200), '|', ' '), '\r', ' '), '\n', ' '), '', CAST(l.debe AS DECIMAL(14,2)),
                          CAST(l.haber AS DECIMAL(14,2)), '', '1'), '|') AS linea
    FROM ctb_lineas_libro l
   WHERE l.id_periodo = p_id_periodo AND l.id_cuenta LIKE '10%'
   ORDER BY l.id_registro;
END $$

-- The lines of a cash account whose documents' money went through the fund, over all periods,
-- each with its counter-account (the other account of the same posted document line and kind).
DROP PROCEDURE IF EXISTS ctb_rpt_libro_cajas_bancos $$
CREATE PROCEDURE ctb_rpt_libro_cajas_bancos(p_id_cuenta VARCHAR(12), p_id_fondo VARCHAR(10))
BEGIN
  SELECT l.id_registro, l.id_cuenta, l.desc_cuenta, l.tipo_comprob AS docemitido, l.sercor_documento AS numdocumento,
         l.fec_asiento AS fecha, IFNULL(o.id_cuenta, '') AS id_cta_asociada, IFNULL(oc.descripcion, '') AS desc_cta_asociada,
         CAST(l.debe AS DECIMAL(14,2)) AS debe, CAST(l.haber AS DECIMAL(14,2)) AS haber, l.id_periodo
    FROM ctb_lineas_libro l
    JOIN ctb_docemitidos_det dd ON l.torigen = 'C' AND dd.id_registro = l.id_detalle AND dd.id_caja = p_id_fondo
    LEFT JOIN ctb_asientos o ON o.id_registro = (SELECT MIN(x.id_registro) FROM ctb_asientos x
                                                 WHERE x.id_detalle = l.id_detalle AND x.tipo_documento = l.tipo_documento
                                                   AND x.id_cuenta <> l.id_cuenta)
    LEFT JOIN ctb_plcuentas oc ON oc.id_cuenta = o.id_cuenta
   WHERE l.id_cuenta = p_id_cuenta
   ORDER BY l.fec_asiento, l.id_registro;
END $$

-- Changes in equity (class 5) over the year: balance before it (credit minus debit), the year's
-- credits as increases and debits as decreases, the balance after.
DROP PROCEDURE IF EXISTS ctb_generar_estado_cambio_patrimonio $$
CREATE PROCEDURE ctb_generar_estado_cambio_patrimonio(p_anio VARCHAR(4))
BEGIN
  SELECT a.id_cuenta, IFNULL(c.descripcion, '') AS cuenta,
         CAST(SUM(IF(LEFT(a.id_periodo, 4) < p_anio, a.haber - a.debe, 0)) AS DECIMAL(14,2)) AS saldo_inicial,
         CAST(SUM(IF(LEFT(a.id_periodo, 4) = p_anio, a.haber, 0)) AS DECIMAL(14,2)) AS aumentos,
         CAST(SUM(IF(LEFT(a.id_periodo, 4) = p_anio, a.debe, 0)) AS DECIMAL(14,2)) AS disminuciones,
         CAST(SUM(a.haber - a.debe) AS DECIMAL(14,2)) AS saldo_final
    FROM ctb_asientos a
    LEFT JOIN ctb_plcuentas c ON c.id_cuenta = a.id_cuenta
   WHERE a.id_cuenta LIKE '5%' AND LEFT(a.id_periodo, 4) <= p_anio
   GROUP BY a.id_cuenta, c.descripcion
   ORDER BY a.id_cuenta;
END $$

-- Cash flow of the year: the money in and out of cash and bank accounts (class 10), by the
-- activity its counter-account belongs to (class 3 investment; 4 financing when loans, 45, and 5
-- equity; the rest, and lines without a counter-account, operation).
DROP PROCEDURE IF EXISTS ctb_flujo_efectivo $$
CREATE PROCEDURE ctb_flujo_efectivo(p_anio VARCHAR(4))
BEGIN
  SELECT f.actividad, CAST(SUM(f.debe) AS DECIMAL(14,2)) AS ingresos, CAST(SUM(f.haber) AS DECIMAL(14,2)) AS egresos,
         CAST(SUM(f.debe - f.haber) AS DECIMAL(14,2)) AS flujo_neto
    FROM (SELECT CASE WHEN o.id_cuenta LIKE '3%' THEN '2 ACTIVIDADES DE INVERSION'
                      WHEN o.id_cuenta LIKE '45%' OR o.id_cuenta LIKE '5%' THEN '3 ACTIVIDADES DE FINANCIAMIENTO'
                      ELSE '1 ACTIVIDADES DE OPERACION' END AS actividad, a.debe, a.haber
            FROM ctb_asientos a
            LEFT JOIN ctb_asientos o ON o.id_registro = (SELECT MIN(x.id_registro) FROM ctb_asientos x
                                                         WHERE a.id_detalle <> 'XXXXXXXXXX' AND x.id_detalle = a.id_detalle
                                                           AND x.tipo_documento = a.tipo_documento
                                                           AND x.id_cuenta NOT LIKE '10%')
           WHERE a.id_cuenta LIKE '10%' AND LEFT(a.id_periodo, 4) = p_anio) f
   GROUP BY f.actividad
   ORDER BY f.actividad;
END $$

DROP PROCEDURE IF EXISTS ctb_resumen_asientos_rango_periodo $$
CREATE PROCEDURE ctb_resumen_asientos_rango_periodo(p_desde VARCHAR(6), p_hasta VARCHAR(6))
BEGIN
  SELECT a.id_cuenta, CAST(SUM(a.debe) AS DECIMAL(14,2)) AS total_debe, CAST(SUM(a.haber) AS DECIMAL(14,2)) AS total_haber,
         IFNULL(c.descripcion, '') AS descripcion, CAST(SUM(a.debe - a.haber) AS DECIMAL(14,2)) AS saldo
    FROM ctb_asientos a
    LEFT JOIN ctb_plcuentas c ON c.id_cuenta = a.id_cuenta
   WHERE a.id_periodo >= p_desde AND a.id_periodo <= p_hasta
   GROUP BY a.id_cuenta, c.descripcion
   ORDER BY a.id_cuenta;
END $$

-- The balance-sheet layout lines in the order of their code.
DROP PROCEDURE IF EXISTS ctbbgendetalle_Listado $$
CREATE PROCEDURE ctbbgendetalle_Listado()
BEGIN
  SELECT id_linea, descripcion, tipo, documento FROM ctb_bgen_detalle ORDER BY id_linea;
END $$

DELIMITER ;
