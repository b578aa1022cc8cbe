DELIMITER $$

-- ---------------------------------------------------------------- concepts and their values

-- The value set in force of a concept (no row when it has none).
DROP PROCEDURE IF EXISTS cja_obtener_valor_actual_concepto $$
CREATE PROCEDURE cja_obtener_valor_actual_concepto(IN p_id_concepto VARCHAR(4))
BEGIN
  SELECT id_registro, id_concepto, fec_inicio, fec_fin, monto, estado
    FROM cja_seteo_conceptos
   WHERE id_concepto = TRIM(p_id_concepto) AND estado = 1
   ORDER BY fec_inicio DESC, id_registro DESC
   LIMIT 1;
END $$

-- The catalogue's eleven columns. The ledger links keep their defaults (insert) or their stored
-- values (update): the screens that link accounts write them on their own.
DROP PROCEDURE IF EXISTS cjaconceptos_Insertar $$
CREATE PROCEDURE cjaconceptos_Insertar(IN pidconcepto VARCHAR(4), IN pdesclarga VARCHAR(120),
  IN pdesccorta VARCHAR(45), IN ptipocalculo CHAR(1), IN pahorro INT, IN pingreso INT, IN pegreso INT,
  IN pestado INT, IN pafectoimpuesto INT, IN pafectorecargo INT, IN pexonerado INT)
BEGIN
  INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ahorro, ingreso, egreso, estado,
                             afecto_impuesto, afecto_recargo, exonerado)
    VALUES (pidconcepto, pdesclarga, pdesccorta, ptipocalculo, pahorro, pingreso, pegreso, pestado,
            pafectoimpuesto, pafectorecargo, pexonerado);
END $$

DROP PROCEDURE IF EXISTS cjaconceptos_Modificar $$
CREATE PROCEDURE cjaconceptos_Modificar(IN pidconcepto VARCHAR(4), IN pdesclarga VARCHAR(120),
  IN pdesccorta VARCHAR(45), IN ptipocalculo CHAR(1), IN pahorro INT, IN pingreso INT, IN pegreso INT,
  IN pestado INT, IN pafectoimpuesto INT, IN pafectorecargo INT, IN pexonerado INT)
BEGIN
  UPDATE cja_conceptos
     SET desc_larga = pdesclarga, desc_corta = pdesccorta, tipo_calculo = ptipocalculo, ahorro = pahorro,
         ingreso = pingreso, egreso = pegreso, estado = pestado, afecto_impuesto = pafectoimpuesto,
         afecto_recargo = pafectorecargo, exonerado = pexonerado
   WHERE id_concepto = pidconcepto;
END $$

-- The older nine-value layout (with a document type that is not stored, without the tax and
-- surcharge flags): a new concept gets the flags at 0, an edit leaves them as stored.
DROP PROCEDURE IF EXISTS cjaconceptos_insertar_anterior $$
CREATE PROCEDURE cjaconceptos_insertar_anterior(IN pidconcepto VARCHAR(4), IN pdesclarga VARCHAR(120),
  IN pdesccorta VARCHAR(45), IN piddoctrib VARCHAR(3), IN ptipocalculo CHAR(1), IN pahorro INT, IN pingreso INT,
  IN pegreso INT, IN pestado INT)
BEGIN
  INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ahorro, ingreso, egreso, estado,
                             afecto_impuesto, afecto_recargo, exonerado)
    VALUES (pidconcepto, pdesclarga, pdesccorta, ptipocalculo, pahorro, pingreso, pegreso, pestado, 0, 0, 0);
END $$

DROP PROCEDURE IF EXISTS cjaconceptos_modificar_anterior $$
CREATE PROCEDURE cjaconceptos_modificar_anterior(IN pidconcepto VARCHAR(4), IN pdesclarga VARCHAR(120),
  IN pdesccorta VARCHAR(45), IN piddoctrib VARCHAR(3), IN ptipocalculo CHAR(1), IN pahorro INT, IN pingreso INT,
  IN pegreso INT, IN pestado INT)
BEGIN
  UPDATE cja_conceptos
     SET desc_larga = pdesclarga, desc_corta = pdesccorta, tipo_calculo = ptipocalculo, ahorro = pahorro,
         ingreso = pingreso, egreso = pegreso, estado = pestado
   WHERE id_concepto = pidconcepto;
END $$

-- The older account link of a concept: its ledger account and entry side, nothing else.
DROP PROCEDURE IF EXISTS cjaconceptos_vincular_cuenta $$
CREATE PROCEDURE cjaconceptos_vincular_cuenta(IN pidconcepto VARCHAR(4), IN pidctactb VARCHAR(12),
  IN ptipoasiento CHAR(1))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM cja_conceptos WHERE id_concepto = pidconcepto) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El concepto no existe';
  END IF;
  UPDATE cja_conceptos SET id_ctactb = pidctactb, tipo_asiento = ptipoasiento WHERE id_concepto = pidconcepto;
END $$

-- Every value set of a concept, newest first.
DROP PROCEDURE IF EXISTS cja_histrorico_concepto $$
CREATE PROCEDURE cja_histrorico_concepto(IN p_id_concepto VARCHAR(4))
BEGIN
  SELECT id_registro, fec_inicio, fec_fin, monto, estado
    FROM cja_seteo_conceptos
   WHERE id_concepto = TRIM(p_id_concepto)
   ORDER BY fec_inicio DESC, id_registro DESC;
END $$

-- A new value set from a start date: the set in force ends the day before and the new one is in
-- force, together. The concept row is locked, so two workstations leave one set in force; a
-- start not after the start of the set in force is refused (that set would end before it began).
DROP PROCEDURE IF EXISTS cja_nuevo_set_concepto $$
CREATE PROCEDURE cja_nuevo_set_concepto(IN p_id_concepto VARCHAR(4), IN p_fec_inicio DATE, IN p_monto DECIMAL(16,6))
BEGIN
  DECLARE v_concepto VARCHAR(4);
  DECLARE v_vigente VARCHAR(10);
  DECLARE v_inicio DATE;
  DECLARE v_id VARCHAR(20);
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_vigente = v_vigente;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  IF p_fec_inicio IS NULL OR p_fec_inicio <= DATE '1900-01-01' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ingrese la fecha de inicio del monto';
  END IF;
  START TRANSACTION;
  SELECT id_concepto INTO v_concepto FROM cja_conceptos WHERE id_concepto = TRIM(p_id_concepto) FOR UPDATE;
  IF v_concepto IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El concepto no existe';
  END IF;
  SELECT id_registro, fec_inicio INTO v_vigente, v_inicio FROM cja_seteo_conceptos
   WHERE id_concepto = v_concepto AND estado = 1 ORDER BY fec_inicio DESC, id_registro DESC LIMIT 1 FOR UPDATE;
  IF v_vigente IS NOT NULL AND p_fec_inicio <= v_inicio THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'La fecha de inicio debe ser posterior al inicio del monto vigente';
  END IF;
  UPDATE cja_seteo_conceptos SET fec_fin = DATE_SUB(p_fec_inicio, INTERVAL 1 DAY), estado = 0
   WHERE id_concepto = v_concepto AND estado = 1;
  CALL gen_nuevo_indice('CJA02', v_id);
  INSERT INTO cja_seteo_conceptos (id_registro, id_concepto, fec_inicio, fec_fin, monto, estado)
    VALUES (v_id, v_concepto, p_fec_inicio, DATE '1900-01-01', p_monto, 1);
  COMMIT;
END $$

-- ---------------------------------------------------------------- collection orders

-- A line added to an existing order: the header's amount and balance rise by the line's, in
-- one transaction with the header locked, so the header stays the sum of its lines.
DROP PROCEDURE IF EXISTS cja_agregar_linea_orden $$
CREATE PROCEDURE cja_agregar_linea_orden(IN pidregistro VARCHAR(10), IN pidcabecera VARCHAR(10),
  IN pidconcepto VARCHAR(4), IN pmonto DECIMAL(16,6), IN psaldo DECIMAL(16,6), IN pidregmovcaja VARCHAR(10),
  IN pidperiodo VARCHAR(6), IN piduseremite VARCHAR(10), IN pidmedluz VARCHAR(10), IN pidmedagua VARCHAR(10),
  IN pidalqmesa VARCHAR(10), IN pidcontrato VARCHAR(10), IN piddetcontrato VARCHAR(10), IN pidasamblea VARCHAR(10),
  IN pidfondocab VARCHAR(10), IN pidconcepdscto VARCHAR(4), IN pfecha DATE)
BEGIN
  DECLARE v_cab VARCHAR(10);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  START TRANSACTION;
  SELECT id_registro INTO v_cab FROM cja_recibo_cab WHERE id_registro = pidcabecera FOR UPDATE;
  IF v_cab IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La orden de cobro no existe';
  END IF;
  INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                              id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato,
                              id_asamblea, id_fondo_cab, id_concep_dscto, fecha)
    VALUES (pidregistro, v_cab, pidconcepto, pmonto, psaldo, pidregmovcaja, pidperiodo, piduseremite, pidmedluz,
            pidmedagua, pidalqmesa, pidcontrato, piddetcontrato, pidasamblea, pidfondocab, pidconcepdscto, pfecha);
  UPDATE cja_recibo_cab SET monto = monto + pmonto, saldo = saldo + psaldo WHERE id_registro = v_cab;
  COMMIT;
END $$

-- The header's amount and balance set to the sums of its lines (0 without lines).
DROP PROCEDURE IF EXISTS cja_actualizar_montos_orden $$
CREATE PROCEDURE cja_actualizar_montos_orden(IN p_id_orden VARCHAR(10))
BEGIN
  DECLARE v_cab VARCHAR(10);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  START TRANSACTION;
  SELECT id_registro INTO v_cab FROM cja_recibo_cab WHERE id_registro = TRIM(p_id_orden) FOR UPDATE;
  IF v_cab IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La orden de cobro no existe';
  END IF;
  UPDATE cja_recibo_cab c
    LEFT JOIN (SELECT id_cabecera, SUM(monto) AS monto, SUM(saldo) AS saldo
                 FROM cja_recibo_det WHERE id_cabecera = v_cab GROUP BY id_cabecera) d ON d.id_cabecera = c.id_registro
     SET c.monto = IFNULL(d.monto, 0), c.saldo = IFNULL(d.saldo, 0)
   WHERE c.id_registro = v_cab;
  COMMIT;
END $$

-- The printed order: one row per line, the header's data on every row.
DROP PROCEDURE IF EXISTS cja_datos_recibo $$
CREATE PROCEDURE cja_datos_recibo(IN p_id_orden VARCHAR(10))
BEGIN
  SELECT c.id_registro, CONCAT(c.serie, '-', c.correlativo) AS sernum, c.tipo_recibo, c.fecemision,
         c.fvencimiento, c.id_persona, c.numdni, c.ruc,
         IFNULL(NULLIF(TRIM(c.rsocial), ''), TRIM(CONCAT_WS(' ', p.apepat, p.apemat, p.nombres))) AS apennom,
         c.id_periodo, IFNULL(pe.nomperiodo, '') AS nomperiodo, c.idpuesto, IFNULL(pu.codinterno, '') AS desc_puesto,
         c.glosa, c.monto AS total_orden, c.saldo AS saldo_orden, d.id_registro AS id_detalle, d.id_concepto,
         IFNULL(k.desc_larga, '') AS concepto, d.id_periodo AS periodo_linea, d.monto, d.saldo
    FROM cja_recibo_cab c
    JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN prg_periodo pe ON pe.id_periodo = c.id_periodo
    LEFT JOIN gen_puestos pu ON pu.id_puesto = c.idpuesto
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
   WHERE c.id_registro = TRIM(p_id_orden)
   ORDER BY d.id_registro;
END $$

-- One row per line of the order, with the order's number and payer on every row.
DROP PROCEDURE IF EXISTS datos_recibo_total $$
CREATE PROCEDURE datos_recibo_total(IN p_id_orden VARCHAR(10))
BEGIN
  SELECT IFNULL(k.desc_larga, '') AS concepto, d.monto, d.saldo, d.id_registro, d.id_concepto,
         CONCAT(c.serie, '-', c.correlativo) AS sernum,
         IFNULL(NULLIF(TRIM(c.rsocial), ''), TRIM(CONCAT_WS(' ', p.apepat, p.apemat, p.nombres))) AS apennom,
         d.id_periodo, c.fecemision
    FROM cja_recibo_cab c
    JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
   WHERE c.id_registro = TRIM(p_id_orden)
   ORDER BY d.id_registro;
END $$

-- A person's orders, newest first.
DROP PROCEDURE IF EXISTS cja_recibos_emtidos_x_persona $$
CREATE PROCEDURE cja_recibos_emtidos_x_persona(IN p_id_persona VARCHAR(8))
BEGIN
  SELECT c.fecemision, CONCAT(c.serie, '-', c.correlativo) AS sernum, c.monto, c.saldo, c.id_registro,
         c.tipo_recibo, c.id_periodo, c.idpuesto, c.glosa
    FROM cja_recibo_cab c
   WHERE c.id_persona = TRIM(p_id_persona)
   ORDER BY c.fecemision DESC, c.id_registro DESC;
END $$

-- The payments of an order: the payment row, the date of its fund movements and its amount.
DROP PROCEDURE IF EXISTS cja_recibo_pago $$
CREATE PROCEDURE cja_recibo_pago(IN p_id_orden VARCHAR(10))
BEGIN
  SELECT p.id_registro AS numrecibo, IFNULL(m.fecmov, DATE '1900-01-01') AS fecpago, p.monto_actual AS monto,
         p.monto_recbido, p.monto_vuelto, p.id_user_rec, p.id_cabmov, p.id_registro
    FROM cja_recibo_pago p
    LEFT JOIN (SELECT id_cabmov, MAX(fecmov) AS fecmov FROM cja_fondoopera_det
                WHERE id_cabmov IN (SELECT id_cabmov FROM cja_recibo_pago WHERE id_recibo = TRIM(p_id_orden))
                GROUP BY id_cabmov) m ON m.id_cabmov = p.id_cabmov
   WHERE p.id_recibo = TRIM(p_id_orden)
   ORDER BY p.id_registro;
END $$

-- A person's open order lines with their orders.
DROP PROCEDURE IF EXISTS cja_ordenesxcobrar_x_persona $$
CREATE PROCEDURE cja_ordenesxcobrar_x_persona(IN p_id_persona VARCHAR(8))
BEGIN
  SELECT CONCAT(c.serie, '-', c.correlativo) AS codordcobro, c.fecemision, IFNULL(pe.nomperiodo, c.id_periodo) AS periodo,
         c.saldo AS total_saldo, c.id_registro AS id_cabecera, c.idpuesto AS id_puesto, d.id_registro, d.id_concepto,
         IFNULL(k.desc_larga, '') AS desc_concepto, d.saldo
    FROM cja_recibo_cab c
    JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro AND d.saldo <> 0
    LEFT JOIN prg_periodo pe ON pe.id_periodo = c.id_periodo
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
   WHERE c.id_persona = TRIM(p_id_persona) AND c.tipo_recibo = 'I'
   ORDER BY c.fecemision, c.id_registro, d.id_registro;
END $$

-- The open lines of an order with the document they are invoiced with: an invoice ("01") for a
-- taxed concept of a payer with a tax number, a sales receipt ("03") otherwise.
DROP PROCEDURE IF EXISTS cja_ordenesxcobrar_x_id $$
CREATE PROCEDURE cja_ordenesxcobrar_x_id(IN p_id_orden VARCHAR(10))
BEGIN
  SELECT IF(k.afecto_impuesto = 1 AND TRIM(c.ruc) <> '', '01', '03') AS comprob_emitir,
         IF(k.afecto_impuesto = 1 AND TRIM(c.ruc) <> '', 'FACTURA', 'BOLETA DE VENTA') AS comporb_emitir_desc,
         IFNULL(k.desc_larga, '') AS desc_concepto, d.saldo, d.id_concepto, d.id_registro
    FROM cja_recibo_cab c
    JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro AND d.saldo > 0
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
   WHERE c.id_registro = TRIM(p_id_orden)
   ORDER BY d.id_registro;
END $$

-- The lines of an order still to be invoiced (open balance), with the payer on every row.
DROP PROCEDURE IF EXISTS cja_item_x_facturar_x_idorden $$
CREATE PROCEDURE cja_item_x_facturar_x_idorden(IN p_id_orden VARCHAR(10))
BEGIN
  SELECT IFNULL(k.desc_larga, '') AS desc_concepto, d.saldo, d.id_registro, d.id_cabecera, d.id_concepto,
         c.id_persona, c.numdni, c.ruc AS numruc,
         IFNULL(NULLIF(TRIM(c.rsocial), ''), TRIM(CONCAT_WS(' ', p.apepat, p.apemat, p.nombres))) AS nomape
    FROM cja_recibo_cab c
    JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro AND d.saldo > 0
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
   WHERE c.id_registro = TRIM(p_id_orden)
   ORDER BY d.id_registro;
END $$

-- Every income order line still to be invoiced.
DROP PROCEDURE IF EXISTS cja_items_x_facturar $$
CREATE PROCEDURE cja_items_x_facturar()
BEGIN
  SELECT IFNULL(k.desc_larga, '') AS desc_concepto, d.saldo, d.id_registro, d.id_cabecera, d.id_concepto,
         c.id_persona, c.numdni, c.ruc AS numruc,
         IFNULL(NULLIF(TRIM(c.rsocial), ''), TRIM(CONCAT_WS(' ', p.apepat, p.apemat, p.nombres))) AS nomape,
         CONCAT(c.serie, '-', c.correlativo) AS sernum, c.fecemision, d.id_periodo
    FROM cja_recibo_det d
    JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera AND c.tipo_recibo = 'I'
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
   WHERE d.saldo > 0
   ORDER BY c.id_persona, c.fecemision, d.id_registro;
END $$

-- ---------------------------------------------------------------- funds and fund movements

-- The fund's eight columns; a later kind column keeps its default (insert) or stored value.
DROP PROCEDURE IF EXISTS cjafondooperacab_Insertar $$
CREATE PROCEDURE cjafondooperacab_Insertar(IN pidfondo VARCHAR(3), IN pdescripcion VARCHAR(120),
  IN pfecapertura DATE, IN pmontoapertura DECIMAL(16,6), IN psaldoactual DECIMAL(16,6),
  IN puserresponsable VARCHAR(10), IN pfeccierre DATE, IN pestado INT)
BEGIN
  INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, fec_apertura, monto_apertura, saldo_actual,
                                  user_responsable, fec_cierre, estado)
    VALUES (pidfondo, pdescripcion, pfecapertura, pmontoapertura, psaldoactual, puserresponsable, pfeccierre, pestado);
END $$

DROP PROCEDURE IF EXISTS cjafondooperacab_Modificar $$
CREATE PROCEDURE cjafondooperacab_Modificar(IN pidfondo VARCHAR(3), IN pdescripcion VARCHAR(120),
  IN pfecapertura DATE, IN pmontoapertura DECIMAL(16,6), IN psaldoactual DECIMAL(16,6),
  IN puserresponsable VARCHAR(10), IN pfeccierre DATE, IN pestado INT)
BEGIN
  UPDATE cja_fondoopera_cab
     SET descripcion = pdescripcion, fec_apertura = pfecapertura, monto_apertura = pmontoapertura,
         saldo_actual = psaldoactual, user_responsable = puserresponsable, fec_cierre = pfeccierre, estado = pestado
   WHERE id_fondo = pidfondo;
END $$

-- A fund's balance moved by an amount (positive in, negative out) in one relative update, so
-- that two workstations never lose each other's movement. Unknown or inactive funds are refused.
DROP PROCEDURE IF EXISTS cja_mover_saldo_fondo $$
CREATE PROCEDURE cja_mover_saldo_fondo(IN p_id_fondo VARCHAR(3), IN p_monto DECIMAL(16,6))
BEGIN
  DECLARE v_estado INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  START TRANSACTION;
  SELECT estado INTO v_estado FROM cja_fondoopera_cab WHERE id_fondo = TRIM(p_id_fondo) FOR UPDATE;
  IF v_estado IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El fondo de operaciones no existe';
  END IF;
  IF v_estado <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El fondo de operaciones no está activo';
  END IF;
  UPDATE cja_fondoopera_cab SET saldo_actual = saldo_actual + p_monto WHERE id_fondo = TRIM(p_id_fondo);
  COMMIT;
END $$

-- The user's name as lists show it: the staff member's names, else the user name.
DROP FUNCTION IF EXISTS cja_nombre_usuario $$
CREATE FUNCTION cja_nombre_usuario(p_nombres VARCHAR(200), p_usuario VARCHAR(20)) RETURNS VARCHAR(220) DETERMINISTIC
RETURN NULLIF(TRIM(IFNULL(NULLIF(TRIM(p_nombres), ''), IFNULL(p_usuario, ''))), '') $$

-- One row per movement of a fund, with the order it paid.
DROP PROCEDURE IF EXISTS cja_movimiento_x_caja $$
CREATE PROCEDURE cja_movimiento_x_caja(IN p_id_fondo VARCHAR(3))
BEGIN
  SELECT IF(m.tipo_movim = 'E', 'EGRESO', 'INGRESO') AS tipo_recibo,
         IFNULL(CONCAT(c.serie, '-', c.correlativo), '') AS recibo, IFNULL(c.fecemision, m.fecmov) AS fecemision,
         IFNULL(k.desc_larga, '') AS concepto,
         IFNULL(NULLIF(TRIM(c.rsocial), ''), TRIM(CONCAT_WS(' ', p.apepat, p.apemat, p.nombres))) AS persona,
         IF(m.tipo_movim = 'E', 0, m.monto) AS ingreso, IF(m.tipo_movim = 'E', m.monto, 0) AS egreso,
         m.id_registro, m.fecmov, m.id_cabmov
    FROM cja_fondoopera_det m
    LEFT JOIN cja_recibo_det d ON d.id_registro = m.id_detrecibo
    LEFT JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN cja_conceptos k ON k.id_concepto = m.id_concepto
   WHERE m.id_fondocab = TRIM(p_id_fondo)
   ORDER BY m.fecmov, m.id_registro;
END $$

-- One row per issued-document line paid into or out of the fund; the movement board's columns
-- first, then those of the older movement screen.
DROP PROCEDURE IF EXISTS cja_newmovimientos_x_caja $$
CREATE PROCEDURE cja_newmovimientos_x_caja(IN p_id_fondo VARCHAR(3))
BEGIN
  SELECT l.id_registro, h.id_documento, IFNULL(t.descripcion, h.id_doctrib) AS docemitido,
         CONCAT(h.serie, '-', h.correlativo) AS sernum, h.razsocial AS razon_social,
         IF(TRIM(h.id_doc_sustento) = '', '', CONCAT(h.serdoc_sustento, '-', h.numdoc_sutento)) AS doc_sustento,
         l.fecmovcj, h.tipo_documento AS tipo_movimiento, h.total AS tdocumento, l.total AS tconcepto,
         (SELECT COUNT(*) FROM gen_archivos a WHERE a.id_documento = h.id_documento) AS filadjuntos,
         h.id_persona, h.numdni, h.numruc, h.serie AS ser_emitido, h.correlativo AS cor_emitido,
         h.id_doc_sustento AS docsustento, h.serdoc_sustento AS ser_docsustento, h.numdoc_sutento AS numdoc_docsustento,
         TRIM(CONCAT(l.desc_concepto, ' ', l.adicional_concepto)) AS concepto,
         IFNULL(pe.nomperiodo, '') AS periodo, l.id_control,
         l.fecmovcj AS fecmov, IF(h.tipo_documento = 'E', 'EGRESO', 'INGRESO') AS desc_movim,
         IFNULL(CONCAT(c.serie, '-', c.correlativo), '') AS numrecibo, h.fec_emision AS fecemision,
         h.razsocial AS persona, IF(h.tipo_documento = 'E', 'E', 'I') AS tipo_movim, l.total AS monto,
         IFNULL(d.id_periodo, '') AS periodo_afecto, DATE_FORMAT(l.fecmovcj, '%Y%m') AS periodo_ejecuta
    FROM ctb_docemitidos_det l
    JOIN ctb_docemitidos_cab h ON h.id_documento = l.id_documento
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
    LEFT JOIN cja_recibo_det d ON d.id_registro = l.id_detorden
    LEFT JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN prg_periodo pe ON pe.id_periodo = d.id_periodo
   WHERE l.id_caja = TRIM(p_id_fondo) AND l.estado = 1
   ORDER BY l.fecmovcj, h.id_documento, l.id_registro;
END $$

-- The fund's own movements (those the payment screens write), oldest first.
DROP PROCEDURE IF EXISTS cja_base_caja $$
CREATE PROCEDURE cja_base_caja(IN p_id_fondo VARCHAR(3))
BEGIN
  SELECT m.id_registro, m.fecmov, m.tipo_movim, m.monto, m.id_concepto, IFNULL(k.desc_larga, '') AS desc_concepto,
         m.id_detrecibo, m.id_cabmov
    FROM cja_fondoopera_det m
    LEFT JOIN cja_conceptos k ON k.id_concepto = m.id_concepto
   WHERE m.id_fondocab = TRIM(p_id_fondo)
   ORDER BY m.fecmov, m.id_registro;
END $$

-- The income receipt of one payment: its fund movements with the lines and orders they paid.
DROP PROCEDURE IF EXISTS cja_recibo_ingreso $$
CREATE PROCEDURE cja_recibo_ingreso(IN p_id_cabmov VARCHAR(10))
BEGIN
  SELECT m.id_cabmov, m.fecmov, IFNULL(f.descripcion, '') AS desc_fondo, c.id_persona,
         IFNULL(NULLIF(TRIM(c.rsocial), ''), TRIM(CONCAT_WS(' ', p.apepat, p.apemat, p.nombres))) AS persona,
         c.numdni, IFNULL(CONCAT(c.serie, '-', c.correlativo), '') AS sernum, m.id_concepto,
         IFNULL(k.desc_larga, '') AS concepto, IFNULL(pe.nomperiodo, '') AS nomperiodo, m.monto,
         IFNULL(g.monto_recbido, 0) AS monto_recbido, IFNULL(g.monto_vuelto, 0) AS monto_vuelto, m.id_registro
    FROM cja_fondoopera_det m
    LEFT JOIN cja_fondoopera_cab f ON f.id_fondo = m.id_fondocab
    LEFT JOIN cja_recibo_det d ON d.id_registro = m.id_detrecibo
    LEFT JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN cja_conceptos k ON k.id_concepto = m.id_concepto
    LEFT JOIN prg_periodo pe ON pe.id_periodo = d.id_periodo
    LEFT JOIN (SELECT id_cabmov, SUM(monto_recbido) AS monto_recbido, SUM(monto_vuelto) AS monto_vuelto
                 FROM cja_recibo_pago WHERE id_cabmov = TRIM(p_id_cabmov) GROUP BY id_cabmov) g
           ON g.id_cabmov = m.id_cabmov
   WHERE m.id_cabmov = TRIM(p_id_cabmov)
   ORDER BY m.id_registro;
END $$

-- Every fund movement dated in a range, oldest first.
DROP PROCEDURE IF EXISTS cja_detalle_movimiento_caja_x_fecha $$
CREATE PROCEDURE cja_detalle_movimiento_caja_x_fecha(IN p_desde DATE, IN p_hasta DATE)
BEGIN
  SELECT m.id_registro, IFNULL(f.descripcion, '') AS desc_fondo,
         cja_nombre_usuario(CONCAT_WS(' ', s.nombres, s.apepat, s.apemat), u.nombre_usuario) AS responsable,
         m.fecmov, m.id_concepto, IFNULL(k.desc_larga, '') AS desc_concepto,
         NULLIF(TRIM(IFNULL(NULLIF(TRIM(c.rsocial), ''), TRIM(CONCAT_WS(' ', p.apepat, p.apemat, p.nombres)))), '') AS persona,
         m.tipo_movim, m.monto
    FROM cja_fondoopera_det m
    LEFT JOIN cja_fondoopera_cab f ON f.id_fondo = m.id_fondocab
    LEFT JOIN seg_usuarios u ON u.id_usuario = f.user_responsable
    LEFT JOIN gen_personal s ON s.numdni = u.id_personal
    LEFT JOIN cja_recibo_det d ON d.id_registro = m.id_detrecibo
    LEFT JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN cja_conceptos k ON k.id_concepto = m.id_concepto
   WHERE m.fecmov BETWEEN p_desde AND p_hasta
   ORDER BY m.fecmov, m.id_registro;
END $$

-- One row per valid issued-document line of the fund.
DROP PROCEDURE IF EXISTS cja_movimientos_x_idfondo $$
CREATE PROCEDURE cja_movimientos_x_idfondo(IN p_id_fondo VARCHAR(3))
BEGIN
  SELECT IF(h.tipo_documento = 'E', 'EGRESO', 'INGRESO') AS tipo_movimiento, l.fecmovcj AS feccobro,
         h.razsocial AS persona, IFNULL(k.desc_larga, l.desc_concepto) AS desc_larga,
         IFNULL(t.descripcion, h.id_doctrib) AS documento_propio, CONCAT(h.serie, '-', h.correlativo) AS sernum_documento_propio,
         IFNULL(ts.descripcion, h.id_doc_sustento) AS desc_docsustento,
         IF(TRIM(h.id_doc_sustento) = '', '', CONCAT(h.serdoc_sustento, '-', h.numdoc_sutento)) AS docsustento,
         l.total AS monto, l.id_registro, h.id_documento, IFNULL(f.descripcion, '') AS desc_fondo,
         cja_nombre_usuario(CONCAT_WS(' ', s.nombres, s.apepat, s.apemat), u.nombre_usuario) AS responsable,
         h.id_persona, h.numdni, h.numruc, IFNULL(CONCAT(c.serie, '-', c.correlativo), '') AS orden
    FROM ctb_docemitidos_det l
    JOIN ctb_docemitidos_cab h ON h.id_documento = l.id_documento
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
    LEFT JOIN ctb_doctributario ts ON ts.id_doctrib = h.id_doc_sustento
    LEFT JOIN cja_conceptos k ON k.id_concepto = l.id_concepto
    LEFT JOIN cja_fondoopera_cab f ON f.id_fondo = l.id_caja
    LEFT JOIN seg_usuarios u ON u.id_usuario = f.user_responsable
    LEFT JOIN gen_personal s ON s.numdni = u.id_personal
    LEFT JOIN cja_recibo_det d ON d.id_registro = l.id_detorden
    LEFT JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
   WHERE l.id_caja = TRIM(p_id_fondo) AND l.estado = 1
   ORDER BY l.fecmovcj, h.id_documento, l.id_registro;
END $$

-- One row per issued-document line of the fund, cancelled ones included.
DROP PROCEDURE IF EXISTS cja_todos_movimientos_x_idfondo $$
CREATE PROCEDURE cja_todos_movimientos_x_idfondo(IN p_id_fondo VARCHAR(3))
BEGIN
  SELECT h.id_documento, IFNULL(t.descripcion, h.id_doctrib) AS nomdocumento, h.serie, h.correlativo,
         IF(h.tipo_documento = 'E', 'E', 'I') AS tipo, h.total AS mt_documento, l.total AS mt_linea,
         IFNULL(k.desc_larga, l.desc_concepto) AS desc_concepto, NULLIF(TRIM(h.id_persona), '') AS id_persona,
         h.razsocial AS razon_social, h.fec_emision AS fecemision, l.id_registro, l.estado
    FROM ctb_docemitidos_det l
    JOIN ctb_docemitidos_cab h ON h.id_documento = l.id_documento
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
    LEFT JOIN cja_conceptos k ON k.id_concepto = l.id_concepto
   WHERE l.id_caja = TRIM(p_id_fondo)
   ORDER BY h.fec_emision, h.id_documento, l.id_registro;
END $$

-- Every fund with its responsible's name and its state as text.
DROP PROCEDURE IF EXISTS cja_fondos_operaciones $$
CREATE PROCEDURE cja_fondos_operaciones()
BEGIN
  SELECT f.id_fondo, f.descripcion, f.fec_apertura, f.monto_apertura, f.saldo_actual,
         cja_nombre_usuario(CONCAT_WS(' ', s.nombres, s.apepat, s.apemat), u.nombre_usuario) AS responsable,
         IF(f.estado = 1, 'ACTIVO', 'INACTIVO') AS estado, f.user_responsable, f.fec_cierre
    FROM cja_fondoopera_cab f
    LEFT JOIN seg_usuarios u ON u.id_usuario = f.user_responsable
    LEFT JOIN gen_personal s ON s.numdni = u.id_personal
   ORDER BY f.id_fondo;
END $$

-- ---------------------------------------------------------------- debt fractioning

-- Every fractioning with the person, the agreement's date, the last instalment's date, the
-- number of instalments and the amount financed.
DROP PROCEDURE IF EXISTS ref_lista_refinanciamiento $$
CREATE PROCEDURE ref_lista_refinanciamiento()
BEGIN
  SELECT r.id_refinac, TRIM(CONCAT_WS(' ', p.apepat, p.apemat, p.nombres)) AS apenom, IFNULL(p.numdni, '') AS numdni,
         r.fecha, IFNULL(q.fecha_fin, DATE '1900-01-01') AS fecha_fin, r.numletra, r.monto_total, r.id_persona, r.estado
    FROM cja_refinac_cab r
    LEFT JOIN gen_personas p ON p.id_persona = r.id_persona
    LEFT JOIN (SELECT id_refinac, MAX(fecprograc) AS fecha_fin FROM cja_refinac_cuotas GROUP BY id_refinac) q
           ON q.id_refinac = r.id_refinac
   ORDER BY r.fecha DESC, r.id_refinac DESC;
END $$

DELIMITER ;
