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

-- A line added to an existing order, in whole cents: the header's amount and balance rise by the
-- line's, in one transaction with the header locked, so the header stays the sum of its lines.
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
    VALUES (pidregistro, v_cab, pidconcepto, gen_centimos(pmonto), gen_centimos(psaldo), pidregmovcaja, pidperiodo,
            piduseremite, pidmedluz, pidmedagua, pidalqmesa, pidcontrato, piddetcontrato, pidasamblea, pidfondocab,
            pidconcepdscto, pfecha);
  UPDATE cja_recibo_cab SET monto = monto + gen_centimos(pmonto), saldo = saldo + gen_centimos(psaldo)
   WHERE id_registro = v_cab;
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

-- The open lines of an order with the document they are invoiced with: an invoice for a taxed
-- concept of a payer with a tax number, a sales receipt otherwise. The type is the one the
-- installation records: the active issued type of the authority's code "01" (invoice) or "03"
-- (sales receipt), the lowest id first; the code itself where no type carries it.
DROP PROCEDURE IF EXISTS cja_ordenesxcobrar_x_id $$
CREATE PROCEDURE cja_ordenesxcobrar_x_id(IN p_id_orden VARCHAR(10))
BEGIN
  DECLARE v_factura, v_boleta VARCHAR(3);
  DECLARE v_dfactura, v_dboleta VARCHAR(60);
  SET v_factura = (SELECT id_doctrib FROM ctb_doctributario
                    WHERE cod_sunat = '01' AND emite = 1 AND estado = 1 AND valor_inverso = 0 ORDER BY id_doctrib LIMIT 1);
  SET v_boleta = (SELECT id_doctrib FROM ctb_doctributario
                   WHERE cod_sunat = '03' AND emite = 1 AND estado = 1 AND valor_inverso = 0 ORDER BY id_doctrib LIMIT 1);
  SET v_dfactura = IFNULL((SELECT descripcion FROM ctb_doctributario WHERE id_doctrib = v_factura), 'FACTURA');
  SET v_dboleta = IFNULL((SELECT descripcion FROM ctb_doctributario WHERE id_doctrib = v_boleta), 'BOLETA DE VENTA');
  SELECT IF(k.afecto_impuesto = 1 AND TRIM(c.ruc) <> '', IFNULL(v_factura, '01'), IFNULL(v_boleta, '03')) AS comprob_emitir,
         IF(k.afecto_impuesto = 1 AND TRIM(c.ruc) <> '', v_dfactura, v_dboleta) AS comporb_emitir_desc,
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

-- An active fund, locked for the caller's transaction (a payment at once raises it): refused when
-- unknown or inactive.
DROP PROCEDURE IF EXISTS cja_bloquear_fondo $$
CREATE PROCEDURE cja_bloquear_fondo(IN p_id_fondo VARCHAR(3))
BEGIN
  DECLARE v_estado INT;
  SELECT estado INTO v_estado FROM cja_fondoopera_cab WHERE id_fondo = p_id_fondo FOR UPDATE;
  IF v_estado IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El fondo de operaciones no existe';
  END IF;
  IF v_estado <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El fondo de operaciones no está activo';
  END IF;
END $$

-- A fund's balance moved by an amount (positive in, negative out) in one relative update, so
-- that two workstations never lose each other's movement. Unknown or inactive funds are refused.
DROP PROCEDURE IF EXISTS cja_mover_saldo_fondo $$
CREATE PROCEDURE cja_mover_saldo_fondo(IN p_id_fondo VARCHAR(3), IN p_monto DECIMAL(16,6))
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  START TRANSACTION;
  CALL cja_bloquear_fondo(TRIM(p_id_fondo));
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
  SELECT IF(m.sentido = 'E', 'EGRESO', 'INGRESO') AS tipo_recibo,
         IFNULL(CONCAT(c.serie, '-', c.correlativo), '') AS recibo, IFNULL(c.fecemision, m.fecmov) AS fecemision,
         IFNULL(k.desc_larga, '') AS concepto,
         IFNULL(NULLIF(TRIM(c.rsocial), ''), TRIM(CONCAT_WS(' ', p.apepat, p.apemat, p.nombres))) AS persona,
         IF(m.sentido = 'E', 0, m.monto) AS ingreso, IF(m.sentido = 'E', m.monto, 0) AS egreso,
         m.id_registro, m.fecmov, m.id_cabmov
    FROM cja_movimientos_fondo m
    LEFT JOIN cja_recibo_det d ON d.id_registro = m.id_detrecibo
    LEFT JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN gen_personas p ON p.id_persona = c.id_persona
    LEFT JOIN cja_conceptos k ON k.id_concepto = m.id_concepto
   WHERE m.id_fondocab = TRIM(p_id_fondo)
   ORDER BY m.fecmov, m.id_registro;
END $$

-- One row per issued-document line paid into or out of the fund (line and document valid, not
-- taken out of its session, of a document with a direction); the movement board's columns first,
-- then those of the older movement screen.
DROP PROCEDURE IF EXISTS cja_newmovimientos_x_caja $$
CREATE PROCEDURE cja_newmovimientos_x_caja(IN p_id_fondo VARCHAR(3))
BEGIN
  SELECT l.id_registro, h.id_documento, IFNULL(t.descripcion, h.id_doctrib) AS docemitido,
         CONCAT(h.serie, '-', h.correlativo) AS sernum, h.razsocial AS razon_social,
         IF(TRIM(h.id_doc_sustento) = '', '', CONCAT(h.serdoc_sustento, '-', h.numdoc_sutento)) AS doc_sustento,
         l.fecmovcj, h.sentido AS tipo_movimiento, h.total AS tdocumento, l.total AS tconcepto,
         (SELECT COUNT(*) FROM gen_archivos a WHERE a.id_documento = h.id_documento) AS filadjuntos,
         h.id_persona, h.numdni, h.numruc, h.serie AS ser_emitido, h.correlativo AS cor_emitido,
         h.id_doc_sustento AS docsustento, h.serdoc_sustento AS ser_docsustento, h.numdoc_sutento AS numdoc_docsustento,
         TRIM(CONCAT(l.desc_concepto, ' ', l.adicional_concepto)) AS concepto,
         IFNULL(pe.nomperiodo, '') AS periodo, l.id_control,
         l.fecmovcj AS fecmov, IF(h.sentido = 'E', 'EGRESO', 'INGRESO') AS desc_movim,
         IFNULL(CONCAT(c.serie, '-', c.correlativo), '') AS numrecibo, h.fec_emision AS fecemision,
         h.razsocial AS persona, h.sentido AS tipo_movim, l.total AS monto,
         IFNULL(d.id_periodo, '') AS periodo_afecto, DATE_FORMAT(l.fecmovcj, '%Y%m') AS periodo_ejecuta
    FROM ctb_docemitidos_det l
    JOIN cja_documentos h ON h.id_documento = l.id_documento
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
    LEFT JOIN cja_recibo_det d ON d.id_registro = l.id_detorden
    LEFT JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN prg_periodo pe ON pe.id_periodo = d.id_periodo
   WHERE l.id_caja = TRIM(p_id_fondo) AND l.estado = 1 AND h.estado = 1 AND l.id_control <> 'XXXXXXXXXX'
     AND h.sentido IS NOT NULL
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

-- Every fund movement dated in a range, oldest first, with its fund (last column).
DROP PROCEDURE IF EXISTS cja_detalle_movimiento_caja_x_fecha $$
CREATE PROCEDURE cja_detalle_movimiento_caja_x_fecha(IN p_desde DATE, IN p_hasta DATE)
BEGIN
  SELECT m.id_registro, IFNULL(f.descripcion, '') AS desc_fondo,
         cja_nombre_usuario(CONCAT_WS(' ', s.nombres, s.apepat, s.apemat), u.nombre_usuario) AS responsable,
         m.fecmov, m.id_concepto, IFNULL(k.desc_larga, '') AS desc_concepto,
         NULLIF(TRIM(IFNULL(NULLIF(TRIM(c.rsocial), ''), TRIM(CONCAT_WS(' ', p.apepat, p.apemat, p.nombres)))), '') AS persona,
         m.tipo_movim, m.monto, m.id_fondocab AS id_fondo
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

-- One row per issued-document line that moved the fund: line and document valid, not taken out of
-- its session, of a document with a direction (a credit note and the lines it offsets move nothing).
DROP PROCEDURE IF EXISTS cja_movimientos_x_idfondo $$
CREATE PROCEDURE cja_movimientos_x_idfondo(IN p_id_fondo VARCHAR(3))
BEGIN
  SELECT IF(h.sentido = 'E', 'EGRESO', 'INGRESO') AS tipo_movimiento, l.fecmovcj AS feccobro,
         h.razsocial AS persona, IFNULL(k.desc_larga, l.desc_concepto) AS desc_larga,
         IFNULL(t.descripcion, h.id_doctrib) AS documento_propio, CONCAT(h.serie, '-', h.correlativo) AS sernum_documento_propio,
         IFNULL(ts.descripcion, h.id_doc_sustento) AS desc_docsustento,
         IF(TRIM(h.id_doc_sustento) = '', '', CONCAT(h.serdoc_sustento, '-', h.numdoc_sutento)) AS docsustento,
         l.total AS monto, l.id_registro, h.id_documento, IFNULL(f.descripcion, '') AS desc_fondo,
         cja_nombre_usuario(CONCAT_WS(' ', s.nombres, s.apepat, s.apemat), u.nombre_usuario) AS responsable,
         h.id_persona, h.numdni, h.numruc, IFNULL(CONCAT(c.serie, '-', c.correlativo), '') AS orden
    FROM ctb_docemitidos_det l
    JOIN cja_documentos h ON h.id_documento = l.id_documento
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
    LEFT JOIN ctb_doctributario ts ON ts.id_doctrib = h.id_doc_sustento
    LEFT JOIN cja_conceptos k ON k.id_concepto = l.id_concepto
    LEFT JOIN cja_fondoopera_cab f ON f.id_fondo = l.id_caja
    LEFT JOIN seg_usuarios u ON u.id_usuario = f.user_responsable
    LEFT JOIN gen_personal s ON s.numdni = u.id_personal
    LEFT JOIN cja_recibo_det d ON d.id_registro = l.id_detorden
    LEFT JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
   WHERE l.id_caja = TRIM(p_id_fondo) AND l.estado = 1 AND h.estado = 1 AND l.id_control <> 'XXXXXXXXXX'
     AND h.sentido IS NOT NULL
   ORDER BY l.fecmovcj, h.id_documento, l.id_registro;
END $$

-- One row per issued-document line of the fund, cancelled ones included: estado 0 for a line that
-- moved no money (cancelled, of a cancelled document, or taken out of its session).
DROP PROCEDURE IF EXISTS cja_todos_movimientos_x_idfondo $$
CREATE PROCEDURE cja_todos_movimientos_x_idfondo(IN p_id_fondo VARCHAR(3))
BEGIN
  SELECT h.id_documento, IFNULL(t.descripcion, h.id_doctrib) AS nomdocumento, h.serie, h.correlativo,
         h.sentido AS tipo, h.total AS mt_documento, l.total AS mt_linea,
         IFNULL(k.desc_larga, l.desc_concepto) AS desc_concepto, NULLIF(TRIM(h.id_persona), '') AS id_persona,
         h.razsocial AS razon_social, h.fec_emision AS fecemision, l.id_registro,
         IF(h.estado = 1 AND l.id_control <> 'XXXXXXXXXX', l.estado, 0) AS estado
    FROM ctb_docemitidos_det l
    JOIN cja_documentos h ON h.id_documento = l.id_documento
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

-- ---------------------------------------------------------------- start-of-day jobs

-- The surcharge job's candidates: orders not yet surcharged, with an open balance, due on or
-- before the day (the empty date is no due date), holding an open line of a surchargeable
-- concept; with that debt and the due date. Through cja_recibo_cab_recargo, so that a start with
-- nothing due reads only the unsurcharged open orders.
DROP PROCEDURE IF EXISTS cja_candidatos_recargo $$
CREATE PROCEDURE cja_candidatos_recargo(IN p_fecha DATE)
BEGIN
  SELECT c.id_registro, SUM(d.saldo) AS deuda, c.fvencimiento
    FROM cja_recibo_cab c
    JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro AND d.saldo > 0
    JOIN cja_conceptos k ON k.id_concepto = d.id_concepto AND k.afecto_recargo = 1
   WHERE c.castigado = 0 AND c.saldo > 0 AND c.fvencimiento > DATE '1900-01-01' AND c.fvencimiento <= p_fecha
   GROUP BY c.id_registro, c.fvencimiento
   ORDER BY c.id_registro;
END $$

-- Surcharges up to p_limite candidate orders, each once in its life, in one transaction: the
-- orders are locked (those another workstation holds are left to it) and read again as locked;
-- the base is a member's whole balance ("S" persons) or else the open surchargeable debt, as
-- cja_detalle_deudas_para_interes gives it; the surcharge line (p_c31) is the base times p_pct
-- percent to the cent, the rounding line (p_c39, left out when empty or 0.00) brings it to a
-- multiple of 0.10; the header's amount and balance grow by both and castigado goes 0 -> 1 only
-- where still 0. Nothing is written with no surcharge concept, a percentage not above 0 or a day
-- before 1 December 2024. Answers `candidatas` (orders looked at) and `procesadas` (surcharged).
DROP PROCEDURE IF EXISTS cja_cargar_interes_lote $$
CREATE PROCEDURE cja_cargar_interes_lote(IN p_fecha DATE, IN p_c31 VARCHAR(4), IN p_pct DECIMAL(16,6),
                                         IN p_c39 VARCHAR(4), IN p_id_usuario VARCHAR(10), IN p_limite INT)
BEGIN
  DECLARE v_candidatas, v_n, v_redondeos INT DEFAULT 0;
  DECLARE v_ultimo BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho INT;
  DECLARE v_c31 VARCHAR(4) DEFAULT TRIM(IFNULL(p_c31, ''));
  DECLARE v_c39 VARCHAR(4) DEFAULT TRIM(IFNULL(p_c39, ''));
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS tmp_recargo_cand, tmp_recargo;
    RESIGNAL;
  END;

  IF p_fecha < DATE '2024-12-01' OR v_c31 = '' OR IFNULL(p_pct, 0) <= 0 OR IFNULL(p_limite, 0) < 1 THEN
    SELECT 0 AS candidatas, 0 AS procesadas;
  ELSE
    DROP TEMPORARY TABLE IF EXISTS tmp_recargo_cand, tmp_recargo;
    CREATE TEMPORARY TABLE tmp_recargo_cand (id VARCHAR(10) PRIMARY KEY) ENGINE=MEMORY;
    CREATE TEMPORARY TABLE tmp_recargo (id VARCHAR(10) PRIMARY KEY, socio INT, saldo DECIMAL(16,6),
                                        base DECIMAL(16,6) DEFAULT 0, recargo DECIMAL(16,6) DEFAULT 0,
                                        ajuste DECIMAL(16,6) DEFAULT 0, id_periodo VARCHAR(6),
                                        fecha DATE) ENGINE=MEMORY;
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    -- In index order, so that each batch reads about the orders it takes; those served leave the
    -- range (castigado 1). Orders another workstation holds are passed over here, not after the
    -- limit: otherwise every workstation would pick the same first orders, all but one would find
    -- them taken and stop as if nothing were left.
    INSERT INTO tmp_recargo_cand (id)
      SELECT c.id_registro FROM cja_recibo_cab c
       WHERE c.castigado = 0 AND c.saldo > 0 AND c.fvencimiento > DATE '1900-01-01' AND c.fvencimiento <= p_fecha
         AND EXISTS (SELECT 1 FROM cja_recibo_det d JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
                      WHERE d.id_cabecera = c.id_registro AND d.saldo > 0 AND k.afecto_recargo = 1)
       LIMIT p_limite FOR UPDATE SKIP LOCKED;
    SET v_candidatas = ROW_COUNT();
    -- The candidates locked, as they are now; one held elsewhere is that workstation's.
    INSERT INTO tmp_recargo (id, socio, saldo, id_periodo, fecha)
      SELECT c.id_registro, c.id_persona LIKE 'S%', c.saldo, c.id_periodo, c.fecemision
        FROM cja_recibo_cab c
       WHERE c.id_registro IN (SELECT id FROM tmp_recargo_cand) AND c.castigado = 0
       ORDER BY c.id_registro FOR UPDATE SKIP LOCKED;
    UPDATE tmp_recargo t
       SET t.base = IF(t.socio, t.saldo,
                       IFNULL((SELECT SUM(d.saldo) FROM cja_recibo_det d JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
                                WHERE d.id_cabecera = t.id AND d.saldo > 0 AND k.afecto_recargo = 1), 0));
    DELETE FROM tmp_recargo WHERE base <= 0;
    UPDATE tmp_recargo SET recargo = gen_centimos(base * p_pct / 100);
    IF v_c39 <> '' THEN
      UPDATE tmp_recargo SET ajuste = ROUND(recargo, 1) - recargo;
    END IF;
    SELECT COUNT(*), IFNULL(SUM(ajuste <> 0), 0) INTO v_n, v_redondeos FROM tmp_recargo;
    IF v_n > 0 THEN
      -- The headers before the counter (docs/datos.md): their balances' index entries may be held
      -- by another workstation's candidate scan, which must not be waiting for CJA05 from us.
      -- Driven from the batch's own rows: a scan of the orders would wait on those others hold.
      UPDATE tmp_recargo t STRAIGHT_JOIN cja_recibo_cab c ON c.id_registro = t.id
         SET c.monto = c.monto + t.recargo + t.ajuste, c.saldo = c.saldo + t.recargo + t.ajuste, c.castigado = 1
       WHERE c.castigado = 0;
      IF ROW_COUNT() <> v_n THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Otra estación cargó el recargo de una de las órdenes; no se guardó nada';
      END IF;
      -- Each order's surcharge line, then the rounding lines, their identifiers one block.
      CALL gen_nuevos_indices('CJA05', v_n + v_redondeos, v_ultimo, v_prefijo, v_ancho);
      INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                                  id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato,
                                  id_asamblea, id_fondo_cab, id_concep_dscto, fecha)
        SELECT gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_n - v_redondeos + ROW_NUMBER() OVER (ORDER BY t.id)),
               t.id, v_c31, t.recargo, t.recargo, '', t.id_periodo, TRIM(p_id_usuario), '', '', '', '', '', '', '', '', t.fecha
          FROM tmp_recargo t;
      IF v_redondeos > 0 THEN
        INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                                    id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato,
                                    id_asamblea, id_fondo_cab, id_concep_dscto, fecha)
          SELECT gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_redondeos + ROW_NUMBER() OVER (ORDER BY t.id)),
                 t.id, v_c39, t.ajuste, t.ajuste, '', t.id_periodo, TRIM(p_id_usuario), '', '', '', '', '', '', '', '', t.fecha
            FROM tmp_recargo t WHERE t.ajuste <> 0;
      END IF;
    END IF;
    COMMIT;
    DROP TEMPORARY TABLE IF EXISTS tmp_recargo_cand, tmp_recargo;
    SELECT v_candidatas AS candidatas, v_n AS procesadas;
  END IF;
END $$

-- Rounds up to p_limite open orders whose balance is off the multiples of 0.10, in one
-- transaction: each order locked (one held elsewhere is left to that workstation), its
-- adjustment ROUND(saldo, 1) - saldo worked out from the balance as locked, one rounding line of
-- concept p_c39 and the header's amount and balance moved by it. Nothing with an empty p_c39.
-- Candidates through cja_recibo_cab_saldo (open balances only). Answers `candidatas`, `procesadas`.
DROP PROCEDURE IF EXISTS cja_redondear_lote $$
CREATE PROCEDURE cja_redondear_lote(IN p_c39 VARCHAR(4), IN p_id_usuario VARCHAR(10), IN p_limite INT)
BEGIN
  DECLARE v_candidatas, v_n INT DEFAULT 0;
  DECLARE v_ultimo BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho INT;
  DECLARE v_c39 VARCHAR(4) DEFAULT TRIM(IFNULL(p_c39, ''));
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS tmp_redondeo_cand, tmp_redondeo;
    RESIGNAL;
  END;

  IF v_c39 = '' OR IFNULL(p_limite, 0) < 1 THEN
    SELECT 0 AS candidatas, 0 AS procesadas;
  ELSE
    DROP TEMPORARY TABLE IF EXISTS tmp_redondeo_cand, tmp_redondeo;
    CREATE TEMPORARY TABLE tmp_redondeo_cand (id VARCHAR(10) PRIMARY KEY) ENGINE=MEMORY;
    CREATE TEMPORARY TABLE tmp_redondeo (id VARCHAR(10) PRIMARY KEY, saldo DECIMAL(16,6), ajuste DECIMAL(16,6),
                                         id_periodo VARCHAR(6), fecha DATE) ENGINE=MEMORY;
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    INSERT INTO tmp_redondeo_cand (id)
      SELECT c.id_registro FROM cja_recibo_cab c
       WHERE c.saldo > 0 AND c.saldo <> ROUND(c.saldo, 1)
       LIMIT p_limite FOR UPDATE SKIP LOCKED;  -- as in the surcharge: held orders passed over before the limit
    SET v_candidatas = ROW_COUNT();
    INSERT INTO tmp_redondeo (id, saldo, ajuste, id_periodo, fecha)
      SELECT c.id_registro, c.saldo, ROUND(c.saldo, 1) - c.saldo, c.id_periodo, c.fecemision
        FROM cja_recibo_cab c
       WHERE c.id_registro IN (SELECT id FROM tmp_redondeo_cand) AND c.saldo > 0 AND c.saldo <> ROUND(c.saldo, 1)
       ORDER BY c.id_registro FOR UPDATE SKIP LOCKED;
    SET v_n = ROW_COUNT();
    IF v_n > 0 THEN
      -- The headers before the counter, as in the surcharge batch.
      UPDATE tmp_redondeo t STRAIGHT_JOIN cja_recibo_cab c ON c.id_registro = t.id  -- the batch's rows only
         SET c.monto = c.monto + t.ajuste, c.saldo = c.saldo + t.ajuste
       WHERE c.saldo = t.saldo;
      IF ROW_COUNT() <> v_n THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El saldo de una de las órdenes cambió al redondearla; no se guardó nada';
      END IF;
      CALL gen_nuevos_indices('CJA05', v_n, v_ultimo, v_prefijo, v_ancho);
      INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                                  id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato,
                                  id_asamblea, id_fondo_cab, id_concep_dscto, fecha)
        SELECT gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_n + ROW_NUMBER() OVER (ORDER BY t.id)),
               t.id, v_c39, t.ajuste, t.ajuste, '', t.id_periodo, TRIM(p_id_usuario), '', '', '', '', '', '', '', '', t.fecha
          FROM tmp_redondeo t;
    END IF;
    COMMIT;
    DROP TEMPORARY TABLE IF EXISTS tmp_redondeo_cand, tmp_redondeo;
    SELECT v_candidatas AS candidatas, v_n AS procesadas;
  END IF;
END $$

-- The instalments due on the day and not billed (id_documento blank), with the person of their
-- fractioning, through cja_refinac_cuotas_pendientes.
DROP PROCEDURE IF EXISTS cja_cuotas_fracc_pendientes $$
CREATE PROCEDURE cja_cuotas_fracc_pendientes(IN p_fecha DATE)
BEGIN
  SELECT q.id_registro, q.id_refinac, q.numcuota, q.fecprograc, q.monto, q.id_documento, IFNULL(r.id_persona, '') AS id_persona
    FROM cja_refinac_cuotas q
    LEFT JOIN cja_refinac_cab r ON r.id_refinac = q.id_refinac
   WHERE q.id_documento = '' AND q.fecprograc <= p_fecha
   ORDER BY q.fecprograc, q.id_registro;
END $$

-- Bills one instalment, in one transaction: the instalment locked and still pending and due, the
-- order of series p_id_serie (its next number) with the person of the fractioning (empty fields
-- when that person is not on record), emitted on the instalment's date, of the day's period, due
-- three days later, its one line of concept p_c35, and the instalment marked with that line.
-- Answers `facturada` 1, or 0 when the instalment was already billed or is not due.
DROP PROCEDURE IF EXISTS cja_facturar_cuota_fracc $$
CREATE PROCEDURE cja_facturar_cuota_fracc(IN p_id_cuota VARCHAR(10), IN p_fecha DATE, IN p_id_serie VARCHAR(3),
                                          IN p_c35 VARCHAR(4), IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_refinac VARCHAR(10);
  DECLARE v_fecha DATE;
  DECLARE v_monto DECIMAL(16,6);
  DECLARE v_serie VARCHAR(4);
  DECLARE v_correl INT;
  DECLARE v_cab, v_det VARCHAR(30);
  DECLARE v_periodo VARCHAR(6) DEFAULT DATE_FORMAT(p_fecha, '%Y%m');
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_refinac = NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  IF TRIM(IFNULL(p_c35, '')) = '' OR TRIM(IFNULL(p_id_serie, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falta la serie o el concepto de las cuotas de fraccionamiento';
  END IF;
  START TRANSACTION;
  SELECT id_refinac, fecprograc, gen_centimos(monto) INTO v_refinac, v_fecha, v_monto
    FROM cja_refinac_cuotas
   WHERE id_registro = TRIM(p_id_cuota) AND id_documento = '' AND fecprograc <= p_fecha FOR UPDATE;
  IF v_refinac IS NULL THEN
    COMMIT;
    SELECT 0 AS facturada;
  ELSE
    CALL cja_siguiente_numero_serie(TRIM(p_id_serie), v_serie, v_correl);
    CALL gen_nuevo_indice('CJA04', v_cab);
    CALL gen_nuevo_indice('CJA05', v_det);
    INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,
                                ruc, id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado)
      SELECT v_cab, 'I', TRIM(p_id_serie), TRIM(v_serie), LPAD(v_correl, 8, '0'), v_fecha, IFNULL(p.id_persona, ''),
             IFNULL(p.numdni, ''), IFNULL(p.numruc, ''), v_periodo, v_monto, v_monto, '',
             CONCAT('GENERADO POR FRACCIONAMIENTO GENERADO: ', v_refinac),
             IF(p.id_persona IS NULL, '', CONCAT(TRIM(p.nombres), ' ', TRIM(p.apepat), ' ', TRIM(p.apemat))), 'CS',
             DATE_ADD(v_fecha, INTERVAL 3 DAY), 0
        FROM cja_refinac_cab r
        LEFT JOIN gen_personas p ON p.id_persona = r.id_persona
       WHERE r.id_refinac = v_refinac;
    IF ROW_COUNT() <> 1 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El fraccionamiento de la cuota no existe';
    END IF;
    INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                                id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato,
                                id_asamblea, id_fondo_cab, id_concep_dscto, fecha)
      VALUES (v_det, v_cab, TRIM(p_c35), v_monto, v_monto, '', v_periodo, TRIM(p_id_usuario), '', '', '', v_refinac,
              TRIM(p_id_cuota), '', '', '', v_fecha);
    UPDATE cja_refinac_cuotas SET id_documento = v_det WHERE id_registro = TRIM(p_id_cuota) AND id_documento = '';
    IF ROW_COUNT() <> 1 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La cuota ya fue facturada por otra estación';
    END IF;
    COMMIT;
    SELECT 1 AS facturada;
  END IF;
END $$

-- A fractioning saved whole, in one transaction. p_items: the taken lines as
-- [{"linea": id_registro, "saldo": balance as loaded}], p_cuotas: [{"num", "fecha", "monto"}].
-- Each line is locked and must still hold the balance the screen loaded, on an open income order
-- of the person; it goes to 0.00 and its header's balance falls by it (relative update). The
-- fractioning (FRA01), its items (FRA02, the concept's description) and instalments (FRA03,
-- id_documento empty) are written, and the refundable contributions (concept `ahorro`) as one
-- deposit of the member's current account. Answers `id_refinac`.
DROP PROCEDURE IF EXISTS cja_grabar_fraccionamiento $$
CREATE PROCEDURE cja_grabar_fraccionamiento(IN p_id_persona VARCHAR(8), IN p_fecha DATE, IN p_id_usuario VARCHAR(10),
                                            IN p_items LONGTEXT, IN p_cuotas LONGTEXT)
BEGIN
  DECLARE v_id, v_mov VARCHAR(30);
  DECLARE v_items, v_distintas, v_cuotas, v_tomadas INT DEFAULT 0;
  DECLARE v_total, v_suma_cuotas, v_reembolso DECIMAL(16,6) DEFAULT 0;
  DECLARE v_ultimo BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho INT;
  DECLARE v_persona VARCHAR(8) DEFAULT TRIM(IFNULL(p_id_persona, ''));
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS tmp_fracc_items, tmp_fracc_cuotas, tmp_fracc_lineas, tmp_fracc_cabeceras;
    RESIGNAL;
  END;

  IF NOT EXISTS (SELECT 1 FROM gen_personas WHERE id_persona = v_persona) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El Id. de Persona ingresado no esta registrado en la Base de Datos';
  END IF;
  DROP TEMPORARY TABLE IF EXISTS tmp_fracc_items, tmp_fracc_cuotas, tmp_fracc_lineas, tmp_fracc_cabeceras;
  CREATE TEMPORARY TABLE tmp_fracc_items (n INT PRIMARY KEY, linea VARCHAR(10), saldo DECIMAL(16,6),
                                          cabecera VARCHAR(10), concepto VARCHAR(4), descripcion VARCHAR(400),
                                          ahorro INT DEFAULT 0) ENGINE=MEMORY;
  CREATE TEMPORARY TABLE tmp_fracc_cuotas (n INT PRIMARY KEY, num INT, fecha DATE, monto DECIMAL(16,6)) ENGINE=MEMORY;
  INSERT INTO tmp_fracc_items (n, linea, saldo)
    SELECT j.n, TRIM(j.linea), j.saldo
      FROM JSON_TABLE(IFNULL(p_items, '[]'), '$[*]' COLUMNS (n FOR ORDINALITY, linea VARCHAR(10) PATH '$.linea',
                                                            saldo DECIMAL(16,6) PATH '$.saldo')) j;
  INSERT INTO tmp_fracc_cuotas (n, num, fecha, monto)
    SELECT j.n, j.num, j.fecha, j.monto
      FROM JSON_TABLE(IFNULL(p_cuotas, '[]'), '$[*]' COLUMNS (n FOR ORDINALITY, num INT PATH '$.num',
                                                             fecha DATE PATH '$.fecha',
                                                             monto DECIMAL(16,6) PATH '$.monto')) j;
  SELECT COUNT(*), COUNT(DISTINCT linea), IFNULL(SUM(saldo), 0) INTO v_items, v_distintas, v_total FROM tmp_fracc_items;
  SELECT COUNT(*), IFNULL(SUM(monto), 0) INTO v_cuotas, v_suma_cuotas FROM tmp_fracc_cuotas;
  IF v_items = 0 OR v_distintas <> v_items OR EXISTS (SELECT 1 FROM tmp_fracc_items WHERE linea IS NULL OR saldo IS NULL OR saldo <= 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione las deudas a fraccionar';
  END IF;
  IF v_cuotas = 0 OR EXISTS (SELECT 1 FROM tmp_fracc_cuotas WHERE num IS NULL OR fecha IS NULL OR monto IS NULL OR monto <= 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Agregue las cuotas del fraccionamiento';
  END IF;
  IF ROUND(v_suma_cuotas, 2) <> ROUND(v_total, 2) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Las cuotas no coinciden';
  END IF;

  CREATE TEMPORARY TABLE tmp_fracc_lineas (linea VARCHAR(10) PRIMARY KEY, saldo DECIMAL(16,6), cabecera VARCHAR(10),
                                           concepto VARCHAR(4), descripcion VARCHAR(400), ahorro INT) ENGINE=MEMORY;
  CREATE TEMPORARY TABLE tmp_fracc_cabeceras (cabecera VARCHAR(10) PRIMARY KEY) ENGINE=MEMORY;
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  -- The orders, then their lines, locked in the money paths' order (docs/datos.md); the concepts
  -- are only read. A line never moves to another order, so its order read before the lock holds.
  INSERT IGNORE INTO tmp_fracc_cabeceras (cabecera)
    SELECT d.id_cabecera FROM tmp_fracc_items t JOIN cja_recibo_det d ON d.id_registro = t.linea;
  SELECT COUNT(*) INTO v_tomadas FROM cja_recibo_cab
   WHERE id_registro IN (SELECT cabecera FROM tmp_fracc_cabeceras) FOR UPDATE;
  SELECT COUNT(*) INTO v_tomadas FROM cja_recibo_det
   WHERE id_registro IN (SELECT linea FROM tmp_fracc_items) FOR UPDATE;
  -- As they are now: each must still be the person's, open and hold the balance the screen loaded.
  INSERT INTO tmp_fracc_lineas (linea, saldo, cabecera, concepto, descripcion, ahorro)
    SELECT d.id_registro, d.saldo, d.id_cabecera, d.id_concepto, IFNULL(k.desc_larga, ''), IFNULL(k.ahorro, 0)
      FROM tmp_fracc_items t
      JOIN cja_recibo_det d ON d.id_registro = t.linea
      JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
      LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
     WHERE c.id_persona = v_persona AND c.tipo_recibo = 'I';
  UPDATE tmp_fracc_items t JOIN tmp_fracc_lineas l ON l.linea = t.linea AND l.saldo = t.saldo
     SET t.cabecera = l.cabecera, t.concepto = l.concepto, t.descripcion = l.descripcion, t.ahorro = l.ahorro;
  SELECT COUNT(*) INTO v_tomadas FROM tmp_fracc_items WHERE cabecera IS NOT NULL;
  IF v_tomadas <> v_items THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Una de las deudas seleccionadas fue pagada o modificada después de cargarla; vuelva a cargar la persona';
  END IF;

  SELECT IFNULL(SUM(saldo), 0) INTO v_reembolso FROM tmp_fracc_items WHERE ahorro = 1;
  IF v_reembolso > 0 THEN
    CALL gen_nuevo_indice('CTB03', v_mov);
  END IF;
  CALL gen_nuevo_indice('FRA01', v_id);
  INSERT INTO cja_refinac_cab (id_refinac, id_persona, fecha, autoriza, monto_total, numletra, estado)
    VALUES (v_id, v_persona, p_fecha, 'CS', v_total, v_cuotas, 1);
  CALL gen_nuevos_indices('FRA02', v_items, v_ultimo, v_prefijo, v_ancho);
  INSERT INTO cja_refinac_items (id_registro, id_refinac, id_caborder, id_detorden, id_item, concepto, monto)
    SELECT gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_items + ROW_NUMBER() OVER (ORDER BY t.n)),
           v_id, t.cabecera, t.linea, t.concepto, t.descripcion, t.saldo
      FROM tmp_fracc_items t;
  CALL gen_nuevos_indices('FRA03', v_cuotas, v_ultimo, v_prefijo, v_ancho);
  INSERT INTO cja_refinac_cuotas (id_registro, id_refinac, numcuota, fecprograc, monto, id_documento)
    SELECT gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_cuotas + ROW_NUMBER() OVER (ORDER BY q.n)),
           v_id, q.num, q.fecha, q.monto, ''
      FROM tmp_fracc_cuotas q;
  UPDATE cja_recibo_det d JOIN tmp_fracc_items t ON t.linea = d.id_registro
     SET d.saldo = 0
   WHERE d.saldo = t.saldo;
  IF ROW_COUNT() <> v_items THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Una de las deudas seleccionadas fue pagada o modificada después de cargarla; vuelva a cargar la persona';
  END IF;
  UPDATE cja_recibo_cab c
    JOIN (SELECT cabecera, SUM(saldo) AS tomado FROM tmp_fracc_items GROUP BY cabecera) s ON s.cabecera = c.id_registro
     SET c.saldo = c.saldo - s.tomado;
  IF v_reembolso > 0 THEN
    INSERT INTO ctb_ctacte_socio (id_registro, id_socio, tipo, descripcion, justifica, monto, fecregistro, iduserreg, id_doccja)
      VALUES (v_mov, v_persona, 'A', CONCAT('Aportaciones acuumuladas por fraccionamiento: ', v_id),
              'SUJETAS A ELIMINACION EN CASO DE INCUMPLIMIENTO', v_reembolso, p_fecha, TRIM(p_id_usuario), '');
  END IF;
  COMMIT;
  DROP TEMPORARY TABLE IF EXISTS tmp_fracc_items, tmp_fracc_cuotas, tmp_fracc_lineas, tmp_fracc_cabeceras;
  SELECT v_id AS id_refinac;
END $$

-- ---------------------------------------------------------------- monthly orders

-- The next number of an order series, with the series' text, inside the caller's transaction
-- (the series row stays locked until it ends).
DROP PROCEDURE IF EXISTS cja_siguiente_numero_serie $$
CREATE PROCEDURE cja_siguiente_numero_serie(IN p_id_serie VARCHAR(3), OUT p_serie VARCHAR(4), OUT p_correlativo INT)
BEGIN
  UPDATE gen_series_recibos SET correlativo = LAST_INSERT_ID(correlativo + 1) WHERE id_serie = p_id_serie;
  IF ROW_COUNT() < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Serie de recibos desconocida';
  END IF;
  SET p_correlativo = LAST_INSERT_ID();
  SELECT serie INTO p_serie FROM gen_series_recibos WHERE id_serie = p_id_serie;
END $$

-- A block of numbers of an order series drawn in one step inside the caller's transaction (the
-- series row stays locked until it ends; the series trigger accepts the move while it is noted):
-- the series' text and the number before the block's first. An unknown series is refused.
DROP PROCEDURE IF EXISTS cja_numeros_serie $$
CREATE PROCEDURE cja_numeros_serie(IN p_id_serie VARCHAR(3), IN p_cantidad INT, OUT p_serie VARCHAR(4),
                                   OUT p_anterior INT)
BEGIN
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET p_serie = NULL;
  SET p_serie = NULL;
  SELECT serie, correlativo INTO p_serie, p_anterior FROM gen_series_recibos WHERE id_serie = p_id_serie FOR UPDATE;
  IF p_serie IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Serie de recibos desconocida';
  END IF;
  INSERT INTO prg_bloque_correlativo (tabla, id_serie, desde, hasta)
  VALUES ('gen_series_recibos', p_id_serie, p_anterior + 1, p_anterior + p_cantidad);
  UPDATE gen_series_recibos SET correlativo = p_anterior + p_cantidad WHERE id_serie = p_id_serie;
  DELETE FROM prg_bloque_correlativo WHERE tabla = 'gen_series_recibos' AND id_serie = p_id_serie
                                       AND desde = p_anterior + 1;
END $$

-- The line of this transaction that names each reading taken unbilled (tmp_ope_tomas.id_det):
-- no line named it when it was locked, so the one naming it now is the builder's own.
DROP PROCEDURE IF EXISTS cja_lineas_de_lecturas $$
CREATE PROCEDURE cja_lineas_de_lecturas()
BEGIN
  UPDATE tmp_ope_tomas t JOIN cja_recibo_det d ON d.id_medluz = t.id_registro
     SET t.id_det = d.id_registro
   WHERE t.servicio = 'L' AND t.libre = 1;
  UPDATE tmp_ope_tomas t JOIN cja_recibo_det d ON d.id_medagua = t.id_registro
     SET t.id_det = d.id_registro
   WHERE t.servicio = 'A' AND t.libre = 1;
END $$

-- The monthly build over a block of stalls, the one set of charge rules of every monthly build
-- (the line-by-line screen, gen_generar_recmensual and the pending run's blocks), in one
-- transaction of its own. The caller fills tmp_om_bloque (cja_crear_bloque_mensual), which the
-- build consumes: the position n (1, 2, ... in the order sent), the stall and the person of its
-- order, NULL for the stall's current holder (its newest active link). Any failure rolls the whole
-- block back. The stalls are locked in one statement in key order (two blocks never deadlock),
-- and each position is checked under the lock, in this order: an active stall without holder
-- ('El puesto no tiene responsable'), a stall not active, an order of the period already there
-- (also from an earlier position of the block), a working own meter without its reading of the
-- period, that reading already billed (by the older run or another build: the readings' one rule,
-- ope_tomar_lecturas), no charge at all, no series of cja18, a person that does not exist. The positions before
-- the first refused one are built, none after it: p_generadas is their count, p_id_puesto and
-- p_mensaje the refused stall and the refusal's text ('' when none was refused).
-- Every line is whole cents (gen_centimos) and the header their sum; the billed readings are
-- stamped with their lines. The lines, in their order: for a member's order (the person's own newest active link to the
-- stall an assignment "S") the contribution, the social assistance and the maintenance per stall
-- unit; then cable; electricity and water by the period's reading (at least cja16, at least cja26
-- m3 at the tariff of cja06) or by their fixed charge; the period's table rental not yet billed.
-- A concept the parameters do not name, or a line worth nothing, is left out. The order and its
-- control row take the given period and its due date. Parameters and values in force are read
-- once; every step is one statement over the whole block; the header, line and control-row
-- identifiers and the series' numbers are drawn once each, numbered in the order sent. The
-- control row's unique key (stall, period) is the last guard against a second order.
DROP PROCEDURE IF EXISTS cja_lineas_orden_mensual $$
DROP PROCEDURE IF EXISTS cja_escribir_orden_mensual $$
DROP PROCEDURE IF EXISTS cja_generar_ocobros_mensuales $$
CREATE PROCEDURE cja_generar_ocobros_mensuales(IN p_id_periodo VARCHAR(6), IN p_fecemision DATE,
                                               IN p_glosa VARCHAR(240), IN p_id_usuario VARCHAR(10),
                                               OUT p_generadas INT, OUT p_id_puesto VARCHAR(5),
                                               OUT p_mensaje VARCHAR(200))
BEGIN
  DECLARE v_periodo VARCHAR(6) DEFAULT TRIM(p_id_periodo);
  DECLARE v_aporte, v_asistencia, v_mant, v_cablec, v_luz, v_luzfija, v_agua, v_aguafija, v_mesas VARCHAR(4);
  DECLARE v_serie_id VARCHAR(3);
  DECLARE v_minluz, v_m3 DECIMAL(16,6);
  DECLARE x_aporte, x_asistencia, x_mant, x_cablec, x_luzfija, x_agua, x_aguafija DECIMAL(16,6);
  DECLARE v_bloqueados, v_corte, v_k, v_lineas, v_correl INT;
  DECLARE v_rechazo INT DEFAULT 0;
  DECLARE v_serie VARCHAR(4);
  DECLARE v_vence DATE;
  DECLARE v_cab, v_det, v_ctrl BIGINT;
  DECLARE v_pre_cab, v_pre_det, v_pre_ctrl VARCHAR(5);
  DECLARE v_ancho_cab, v_ancho_det, v_ancho_ctrl INT;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_serie = NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS tmp_om_bloque, tmp_om_llaves, tmp_om_cabezas, tmp_ope_tomas;
    RESIGNAL;
  END;

  IF IFNULL(v_periodo, '') NOT REGEXP '^[0-9]{6}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Periodo no válido';
  END IF;
  -- Each statement reads what is committed: a control row written by another workstation while
  -- this one waited for the lock is seen.
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  -- The block's stalls once each, in key order: the lock's order.
  DROP TEMPORARY TABLE IF EXISTS tmp_om_llaves;
  CREATE TEMPORARY TABLE tmp_om_llaves (
    id_puesto VARCHAR(5) NOT NULL PRIMARY KEY,
    primero   INT        NOT NULL
  ) ENGINE=InnoDB;
  INSERT INTO tmp_om_llaves (id_puesto, primero) SELECT id_puesto, MIN(n) FROM tmp_om_bloque GROUP BY id_puesto;
  SELECT COUNT(*) INTO v_bloqueados
    FROM tmp_om_llaves k STRAIGHT_JOIN gen_puestos p ON p.id_puesto = k.id_puesto FOR UPDATE;

  -- The type of the person's own newest active link to the stall; where the holder is asked for,
  -- the stall's newest active link (also its holder's own newest); the stall as locked.
  IF EXISTS (SELECT 1 FROM tmp_om_bloque WHERE id_persona IS NOT NULL) THEN
    UPDATE tmp_om_bloque b
       SET b.tipo = IFNULL((SELECT s.tipo FROM gen_socio_puesto s
                             WHERE s.id_puesto = b.id_puesto AND s.estado = 1 AND s.id_socio = b.id_persona
                             ORDER BY s.fec_asigna DESC, s.id_registro DESC LIMIT 1), '')
     WHERE b.id_persona IS NOT NULL;
  END IF;
  -- id_persona is set last: the other columns read the one sent.
  UPDATE tmp_om_bloque b JOIN tmp_om_llaves k ON k.id_puesto = b.id_puesto
    LEFT JOIN gen_puestos p ON p.id_puesto = b.id_puesto AND p.estado = 1
    LEFT JOIN (SELECT s.id_puesto, s.id_socio, s.tipo,
                      ROW_NUMBER() OVER (PARTITION BY s.id_puesto ORDER BY s.fec_asigna DESC, s.id_registro DESC) AS r
                 FROM tmp_om_llaves l JOIN gen_socio_puesto s ON s.id_puesto = l.id_puesto AND s.estado = 1) v
      ON v.id_puesto = b.id_puesto AND v.r = 1
     SET b.repetido = (b.n > k.primero), b.activo = (p.id_puesto IS NOT NULL),
         b.rechazo = CASE WHEN p.id_puesto IS NULL THEN 2 WHEN b.id_persona IS NULL AND v.id_socio IS NULL THEN 1 ELSE 0 END,
         b.tipo = IF(b.id_persona IS NULL, IFNULL(v.tipo, ''), b.tipo),
         b.unidades = IFNULL(p.numpuesto, 0), b.cnxluz = IFNULL(p.cnxelect, 0), b.medluz = IFNULL(TRIM(p.medluz), ''),
         b.ml = IFNULL(p.mlfunciona, 0), b.cnxagua = IFNULL(p.cnxagua, 0), b.medagua = IFNULL(TRIM(p.medagua), ''),
         b.ma = IFNULL(p.mafunciona, 0), b.cable = IFNULL(p.cnxcable, 0), b.alqmesa = IFNULL(p.alqmesa, 0),
         b.id_persona = IFNULL(b.id_persona, IFNULL(v.id_socio, ''));
  -- Under the lock: an order of the period already there (or built by an earlier position), then
  -- the period's readings (one per stall and period) that a working own meter needs.
  UPDATE tmp_om_bloque b
    LEFT JOIN ope_recmens_puesto o ON o.id_puesto = b.id_puesto AND o.id_periodo = v_periodo
    LEFT JOIN gen_consumo_electrico e ON e.id_puesto = b.id_puesto AND e.id_periodo = v_periodo
    LEFT JOIN gen_consumo_agua a ON a.id_puesto = b.id_puesto AND a.id_periodo = v_periodo
     SET b.luz_id = e.id_registro, b.luz_monto = e.monto_facturar, b.agua_id = a.id_registro, b.agua_monto = a.monto_facturar,
         b.rechazo = CASE WHEN b.repetido = 1 OR o.id_registro IS NOT NULL THEN 3
                          WHEN b.cnxluz = 1 AND b.medluz = 'MP' AND b.ml = 1 AND e.id_registro IS NULL THEN 4
                          WHEN b.cnxagua = 1 AND b.medagua = 'MP' AND b.ma = 1 AND a.id_registro IS NULL THEN 5
                          ELSE 0 END
   WHERE b.rechazo = 0;
  -- The readings the lines will bill, locked, each still unbilled (the readings' one rule,
  -- ope_tomar_lecturas): one the older run or another build already billed is refused.
  CALL ope_crear_tomas();
  INSERT INTO tmp_ope_tomas (servicio, id_registro, n)
  SELECT 'L', luz_id, n FROM tmp_om_bloque
   WHERE rechazo = 0 AND cnxluz = 1 AND medluz = 'MP' AND ml = 1 AND luz_id IS NOT NULL;
  INSERT INTO tmp_ope_tomas (servicio, id_registro, n)
  SELECT 'A', agua_id, n FROM tmp_om_bloque
   WHERE rechazo = 0 AND cnxagua = 1 AND medagua = 'MP' AND ma = 1 AND agua_id IS NOT NULL;
  CALL ope_tomar_lecturas();
  UPDATE tmp_om_bloque b JOIN tmp_ope_tomas t ON t.n = b.n AND t.libre <> 1
     SET b.rechazo = IF(t.servicio = 'L', 9, 10)
   WHERE b.rechazo = 0;
  -- The period's first table rental not yet billed.
  UPDATE tmp_om_bloque b
    JOIN (SELECT m.id_puesto, MIN(m.id_registro) AS id_registro
            FROM tmp_om_llaves k JOIN gen_consumo_alquiler_mesas m
              ON m.id_puesto = k.id_puesto AND m.id_perfactura = v_periodo AND m.id_recibo = ''
           GROUP BY m.id_puesto) u ON u.id_puesto = b.id_puesto
    JOIN gen_consumo_alquiler_mesas m ON m.id_registro = u.id_registro
     SET b.mesa_id = m.id_registro, b.mesa_monto = m.monto_calculo
   WHERE b.rechazo = 0 AND b.alqmesa = 1;

  -- The parameters, as gen_parametro and gen_parametro_numero give them ('' or 0 when missing).
  SELECT IFNULL(MAX(IF(id_parametro = 'cja09', TRIM(valor_parametro), NULL)), ''),
         IFNULL(MAX(IF(id_parametro = 'cja13', TRIM(valor_parametro), NULL)), ''),
         IFNULL(MAX(IF(id_parametro = 'cja12', TRIM(valor_parametro), NULL)), ''),
         IFNULL(MAX(IF(id_parametro = 'cja15', TRIM(valor_parametro), NULL)), ''),
         IFNULL(MAX(IF(id_parametro = 'cja05', TRIM(valor_parametro), NULL)), ''),
         IFNULL(MAX(IF(id_parametro = 'cja10', TRIM(valor_parametro), NULL)), ''),
         IFNULL(MAX(IF(id_parametro = 'cja06', TRIM(valor_parametro), NULL)), ''),
         IFNULL(MAX(IF(id_parametro = 'cja11', TRIM(valor_parametro), NULL)), ''),
         IFNULL(MAX(IF(id_parametro = 'cja14', TRIM(valor_parametro), NULL)), ''),
         IFNULL(MAX(IF(id_parametro = 'cja18', TRIM(valor_parametro), NULL)), ''),
         IFNULL(MAX(IF(id_parametro = 'cja16' AND TRIM(valor_parametro) REGEXP '^-?[0-9]+([.][0-9]+)?$',
                       CAST(TRIM(valor_parametro) AS DECIMAL(16,6)), NULL)), 0),
         IFNULL(MAX(IF(id_parametro = 'cja26' AND TRIM(valor_parametro) REGEXP '^-?[0-9]+([.][0-9]+)?$',
                       CAST(TRIM(valor_parametro) AS DECIMAL(16,6)), NULL)), 0)
    INTO v_aporte, v_asistencia, v_mant, v_cablec, v_luz, v_luzfija, v_agua, v_aguafija, v_mesas, v_serie_id,
         v_minluz, v_m3
    FROM prg_parametros
   WHERE id_parametro IN ('cja09', 'cja13', 'cja12', 'cja15', 'cja05', 'cja10', 'cja06', 'cja11', 'cja14',
                          'cja18', 'cja16', 'cja26');
  -- The values in force (as gen_valor_concepto: the newest active setting, 0 when none).
  SELECT IFNULL(MAX(IF(id_concepto = v_aporte, monto, NULL)), 0), IFNULL(MAX(IF(id_concepto = v_asistencia, monto, NULL)), 0),
         IFNULL(MAX(IF(id_concepto = v_mant, monto, NULL)), 0), IFNULL(MAX(IF(id_concepto = v_cablec, monto, NULL)), 0),
         IFNULL(MAX(IF(id_concepto = v_luzfija, monto, NULL)), 0), IFNULL(MAX(IF(id_concepto = v_agua, monto, NULL)), 0),
         IFNULL(MAX(IF(id_concepto = v_aguafija, monto, NULL)), 0)
    INTO x_aporte, x_asistencia, x_mant, x_cablec, x_luzfija, x_agua, x_aguafija
    FROM (SELECT id_concepto, monto,
                 ROW_NUMBER() OVER (PARTITION BY id_concepto ORDER BY fec_inicio DESC, id_registro DESC) AS n
            FROM cja_seteo_conceptos
           WHERE estado = 1 AND id_concepto IN (v_aporte, v_asistencia, v_mant, v_cablec, v_luzfija, v_agua, v_aguafija)) s
   WHERE n = 1;

  -- The seven possible lines of each position: concept ('' when not billed) and amount, in whole
  -- cents.
  UPDATE tmp_om_bloque
     SET c1 = IF(tipo = 'S', v_aporte, ''), m1 = gen_centimos(x_aporte),
         c2 = IF(tipo = 'S', v_asistencia, ''), m2 = gen_centimos(x_asistencia),
         c3 = IF(tipo = 'S', v_mant, ''), m3 = gen_centimos(x_mant * unidades),
         c4 = IF(cable = 1, v_cablec, ''), m4 = gen_centimos(x_cablec),
         -- Electricity: an own working meter by its reading; no meter, an own meter out of order, or
         -- neither connection nor meter, the fixed charge; any other combination, nothing.
         c5 = CASE WHEN cnxluz = 1 AND medluz = 'MP' AND ml = 1 THEN v_luz
                   WHEN (cnxluz = 1 AND medluz IN ('SM', 'MP') AND ml = 0) OR (cnxluz = 0 AND medluz = '' AND ml = 0)
                   THEN v_luzfija ELSE '' END,
         m5 = gen_centimos(IF(cnxluz = 1 AND medluz = 'MP' AND ml = 1, GREATEST(luz_monto, v_minluz), x_luzfija)),
         -- Water: an own working meter by its reading; an own meter out of order, cja26 m3 as its
         -- fixed charge; no meter, or neither connection nor meter, the fixed charge; otherwise nothing.
         c6 = CASE WHEN cnxagua = 1 AND medagua = 'MP' AND ma = 1 THEN v_agua
                   WHEN cnxagua = 1 AND medagua = 'MP' AND ma = 0 THEN v_aguafija
                   WHEN (cnxagua = 1 AND medagua = 'SM' AND ma = 0) OR (cnxagua = 0 AND medagua = '' AND ma = 0)
                   THEN v_aguafija ELSE '' END,
         m6 = gen_centimos(CASE WHEN cnxagua = 1 AND medagua = 'MP' AND ma = 1 THEN GREATEST(agua_monto, v_m3 * x_agua)
                                WHEN cnxagua = 1 AND medagua = 'MP' AND ma = 0 THEN v_m3 * x_agua
                                ELSE x_aguafija END),
         -- The period's table rental not yet billed, for a stall enabled for it.
         c7 = IF(mesa_id IS NULL, '', v_mesas), m7 = gen_centimos(IFNULL(mesa_monto, 0)),
         -- The readings the lines name.
         enl_luz = IF(cnxluz = 1 AND medluz = 'MP' AND ml = 1, luz_id, ''),
         enl_agua = IF(cnxagua = 1 AND medagua = 'MP' AND ma = 1, agua_id, '')
   WHERE rechazo = 0;
  -- A concept the parameters do not name, or a line worth nothing, is left out.
  UPDATE tmp_om_bloque
     SET c1 = IF(c1 = '' OR m1 <= 0, '', c1), c2 = IF(c2 = '' OR m2 <= 0, '', c2), c3 = IF(c3 = '' OR m3 <= 0, '', c3),
         c4 = IF(c4 = '' OR m4 <= 0, '', c4), c5 = IF(c5 = '' OR m5 <= 0, '', c5), c6 = IF(c6 = '' OR m6 <= 0, '', c6),
         c7 = IF(c7 = '' OR m7 <= 0, '', c7)
   WHERE rechazo = 0;
  UPDATE tmp_om_bloque
     SET lineas = (c1 <> '') + (c2 <> '') + (c3 <> '') + (c4 <> '') + (c5 <> '') + (c6 <> '') + (c7 <> ''),
         total = IF(c1 = '', 0, m1) + IF(c2 = '', 0, m2) + IF(c3 = '', 0, m3) + IF(c4 = '', 0, m4) + IF(c5 = '', 0, m5)
                 + IF(c6 = '', 0, m6) + IF(c7 = '', 0, m7)
   WHERE rechazo = 0;
  UPDATE tmp_om_bloque SET rechazo = 6 WHERE rechazo = 0 AND lineas = 0;
  SELECT serie, correlativo INTO v_serie, v_correl FROM gen_series_recibos WHERE id_serie = v_serie_id;
  IF v_serie IS NULL THEN
    UPDATE tmp_om_bloque SET rechazo = 7 WHERE rechazo = 0;
  END IF;
  UPDATE tmp_om_bloque b LEFT JOIN gen_personas p ON p.id_persona = b.id_persona
     SET b.rechazo = IF(p.id_persona IS NULL, 8, 0), b.numdni = IFNULL(p.numdni, ''), b.ruc = IFNULL(p.numruc, '')
   WHERE b.rechazo = 0;

  -- The positions before the first refused one.
  SELECT IFNULL(MIN(n), 0) INTO v_corte FROM tmp_om_bloque WHERE rechazo > 0;
  IF v_corte > 0 THEN
    SELECT id_puesto, rechazo INTO p_id_puesto, v_rechazo FROM tmp_om_bloque WHERE n = v_corte;
    DELETE FROM tmp_om_bloque WHERE n >= v_corte;
  ELSE
    SET p_id_puesto = '';
  END IF;
  SET p_mensaje = ELT(v_rechazo, 'El puesto no tiene responsable', 'El puesto no existe o no está activo',
                      'El puesto ya tiene orden de cobro mensual en el periodo', 'Falta registrar la medida de luz del periodo',
                      'Falta registrar la medida de agua del periodo', 'El puesto no tiene cargos en el periodo',
                      'Serie de recibos desconocida', 'La persona responsable del puesto no existe',
                      'La medida de luz del periodo ya está facturada', 'La medida de agua del periodo ya está facturada');
  SET p_mensaje = IFNULL(p_mensaje, '');
  SELECT COUNT(*), IFNULL(SUM(lineas), 0) INTO v_k, v_lineas FROM tmp_om_bloque;
  SET p_generadas = v_k;

  IF v_k > 0 THEN
    -- The block's numbers of the series of cja18 and its identifiers, each in one draw.
    CALL cja_numeros_serie(v_serie_id, v_k, v_serie, v_correl);
    CALL gen_nuevos_indices('CJA04', v_k, v_cab, v_pre_cab, v_ancho_cab);
    CALL gen_nuevos_indices('CJA05', v_lineas, v_det, v_pre_det, v_ancho_det);
    CALL gen_nuevos_indices('OPE04', v_k, v_ctrl, v_pre_ctrl, v_ancho_ctrl);
    SET v_cab = v_cab - v_k, v_det = v_det - v_lineas, v_ctrl = v_ctrl - v_k;
    DROP TEMPORARY TABLE IF EXISTS tmp_om_cabezas;
    CREATE TEMPORARY TABLE tmp_om_cabezas (
      codigo VARCHAR(5)  NOT NULL,
      desde  BIGINT      NOT NULL,
      hasta  BIGINT      NOT NULL,
      cabeza VARCHAR(30) NOT NULL
    ) ENGINE=MEMORY;
    CALL cja_cabezas_indices('CJA04', v_pre_cab, v_ancho_cab, v_cab + 1, v_cab + v_k);
    CALL cja_cabezas_indices('CJA05', v_pre_det, v_ancho_det, v_det + 1, v_det + v_lineas);
    CALL cja_cabezas_indices('OPE04', v_pre_ctrl, v_ancho_ctrl, v_ctrl + 1, v_ctrl + v_k);
    SET v_vence = IFNULL((SELECT fecvencimiento FROM prg_periodo WHERE id_periodo = v_periodo), DATE '1900-01-01');
    UPDATE tmp_om_bloque b
      JOIN tmp_om_cabezas h ON h.codigo = 'CJA04' AND v_cab + b.n BETWEEN h.desde AND h.hasta
      JOIN tmp_om_cabezas o ON o.codigo = 'OPE04' AND v_ctrl + b.n BETWEEN o.desde AND o.hasta
       SET b.id_cab = CONCAT(h.cabeza, v_cab + b.n), b.id_ctrl = CONCAT(o.cabeza, v_ctrl + b.n),
           b.correlativo = LPAD(v_correl + b.n, 8, '0');
    INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,
                                numdni, ruc, id_periodo, monto, saldo, idpuesto, glosa, fvencimiento)
    SELECT id_cab, 'I', v_serie_id, v_serie, correlativo, p_fecemision, id_persona, numdni, ruc, v_periodo, total, total,
           id_puesto, TRIM(p_glosa), v_vence
      FROM tmp_om_bloque ORDER BY n;
    -- The lines by position, then in their order: a position's lines follow the lines of the
    -- positions before it (antes), each numbered by the billed lines up to its own.
    UPDATE tmp_om_bloque b JOIN (SELECT n, SUM(lineas) OVER (ORDER BY n) - lineas AS antes FROM tmp_om_bloque) x
        ON x.n = b.n
       SET b.antes = x.antes;
    INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite,
                                id_medluz, id_medagua, id_alqmesa, fecha)
    SELECT CONCAT(h.cabeza, l.v), l.id_cab, l.concepto, l.monto, l.monto,
           v_periodo, TRIM(p_id_usuario), l.luz, l.agua, l.mesa, p_fecemision
      FROM (SELECT v_det + b.antes + (b.c1 <> '') + (o.orden >= 2 AND b.c2 <> '') + (o.orden >= 3 AND b.c3 <> '')
                   + (o.orden >= 4 AND b.c4 <> '') + (o.orden >= 5 AND b.c5 <> '') + (o.orden >= 6 AND b.c6 <> '')
                   + (o.orden >= 7 AND b.c7 <> '') AS v,
                   b.id_cab,
                   CASE o.orden WHEN 1 THEN b.c1 WHEN 2 THEN b.c2 WHEN 3 THEN b.c3 WHEN 4 THEN b.c4 WHEN 5 THEN b.c5
                                WHEN 6 THEN b.c6 ELSE b.c7 END AS concepto,
                   CASE o.orden WHEN 1 THEN b.m1 WHEN 2 THEN b.m2 WHEN 3 THEN b.m3 WHEN 4 THEN b.m4 WHEN 5 THEN b.m5
                                WHEN 6 THEN b.m6 ELSE b.m7 END AS monto,
                   IF(o.orden = 5, b.enl_luz, '') AS luz, IF(o.orden = 6, b.enl_agua, '') AS agua,
                   IF(o.orden = 7, b.mesa_id, '') AS mesa
              FROM tmp_om_bloque b
              JOIN (SELECT 1 AS orden UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5
                    UNION ALL SELECT 6 UNION ALL SELECT 7) o
                ON CASE o.orden WHEN 1 THEN b.c1 WHEN 2 THEN b.c2 WHEN 3 THEN b.c3 WHEN 4 THEN b.c4 WHEN 5 THEN b.c5
                                WHEN 6 THEN b.c6 ELSE b.c7 END <> '') l
      JOIN tmp_om_cabezas h ON h.codigo = 'CJA05' AND l.v BETWEEN h.desde AND h.hasta;
    INSERT INTO ope_recmens_puesto (id_registro, id_periodo, id_persona, id_puesto, id_recibo)
    SELECT id_ctrl, v_periodo, id_persona, id_puesto, id_cab FROM tmp_om_bloque ORDER BY n;
    -- Each billed reading stamped with its line, in this transaction.
    CALL cja_lineas_de_lecturas();
    CALL ope_marcar_lecturas();
  END IF;
  COMMIT;
  DROP TEMPORARY TABLE IF EXISTS tmp_om_bloque, tmp_om_llaves, tmp_om_cabezas, tmp_ope_tomas;
END $$

-- The heads of a drawn range of identifiers, one per digit count of its values, into
-- tmp_om_cabezas: a value v of [desde, hasta] is CONCAT(cabeza, v), gen_formato_indice's form,
-- without a formatter call per row.
DROP PROCEDURE IF EXISTS cja_cabezas_indices $$
CREATE PROCEDURE cja_cabezas_indices(IN p_codigo VARCHAR(5), IN p_prefijo VARCHAR(5), IN p_ancho INT,
                                     IN p_primero BIGINT, IN p_ultimo BIGINT)
BEGIN
  DECLARE v_desde BIGINT DEFAULT p_primero;
  DECLARE v_hasta BIGINT;
  WHILE v_desde <= p_ultimo DO
    SET v_hasta = LEAST(p_ultimo, CAST(REPEAT('9', CHAR_LENGTH(v_desde)) AS UNSIGNED));
    INSERT INTO tmp_om_cabezas (codigo, desde, hasta, cabeza)
    VALUES (p_codigo, v_desde, v_hasta, gen_formato_cabeza(p_prefijo, p_ancho, v_desde));
    SET v_desde = v_hasta + 1;
  END WHILE;
END $$

-- The block a monthly build works over (see cja_generar_ocobros_mensuales), empty.
DROP PROCEDURE IF EXISTS cja_crear_bloque_mensual $$
CREATE PROCEDURE cja_crear_bloque_mensual()
BEGIN
  DROP TEMPORARY TABLE IF EXISTS tmp_om_bloque;
  CREATE TEMPORARY TABLE tmp_om_bloque (
    n          INT           NOT NULL PRIMARY KEY,
    id_puesto  VARCHAR(5)    NOT NULL,
    id_persona VARCHAR(8)    NULL,
    rechazo    INT           NOT NULL DEFAULT 0,
    repetido   INT           NOT NULL DEFAULT 0,
    activo     INT           NOT NULL DEFAULT 0,
    tipo       CHAR(1)       NOT NULL DEFAULT '',
    unidades   INT           NOT NULL DEFAULT 0,
    cnxluz     INT           NOT NULL DEFAULT 0,
    medluz     VARCHAR(2)    NOT NULL DEFAULT '',
    ml         INT           NOT NULL DEFAULT 0,
    cnxagua    INT           NOT NULL DEFAULT 0,
    medagua    VARCHAR(2)    NOT NULL DEFAULT '',
    ma         INT           NOT NULL DEFAULT 0,
    cable      INT           NOT NULL DEFAULT 0,
    alqmesa    INT           NOT NULL DEFAULT 0,
    luz_id     VARCHAR(10)   NULL,
    luz_monto  DECIMAL(16,6) NULL,
    agua_id    VARCHAR(10)   NULL,
    agua_monto DECIMAL(16,6) NULL,
    mesa_id    VARCHAR(10)   NULL,
    mesa_monto DECIMAL(16,6) NULL,
    enl_luz    VARCHAR(10)   NOT NULL DEFAULT '',
    enl_agua   VARCHAR(10)   NOT NULL DEFAULT '',
    c1 VARCHAR(4) NOT NULL DEFAULT '', c2 VARCHAR(4) NOT NULL DEFAULT '', c3 VARCHAR(4) NOT NULL DEFAULT '',
    c4 VARCHAR(4) NOT NULL DEFAULT '', c5 VARCHAR(4) NOT NULL DEFAULT '', c6 VARCHAR(4) NOT NULL DEFAULT '',
    c7 VARCHAR(4) NOT NULL DEFAULT '',
    m1 DECIMAL(16,6) NOT NULL DEFAULT 0, m2 DECIMAL(16,6) NOT NULL DEFAULT 0, m3 DECIMAL(16,6) NOT NULL DEFAULT 0,
    m4 DECIMAL(16,6) NOT NULL DEFAULT 0, m5 DECIMAL(16,6) NOT NULL DEFAULT 0, m6 DECIMAL(16,6) NOT NULL DEFAULT 0,
    m7 DECIMAL(16,6) NOT NULL DEFAULT 0,
    lineas     INT           NOT NULL DEFAULT 0,
    antes      INT           NOT NULL DEFAULT 0,
    total      DECIMAL(16,6) NOT NULL DEFAULT 0,
    numdni     VARCHAR(8)    NOT NULL DEFAULT '',
    ruc        VARCHAR(11)   NOT NULL DEFAULT '',
    id_cab     VARCHAR(10)   NOT NULL DEFAULT '',
    id_ctrl    VARCHAR(10)   NOT NULL DEFAULT '',
    correlativo VARCHAR(8)   NOT NULL DEFAULT ''
  ) ENGINE=MEMORY;
END $$

-- One stall's monthly build (the line-by-line screen; gen_generar_recmensual): the block of one
-- stall of cja_generar_ocobros_mensuales, with the given person (NULL: the stall's current
-- holder), emission date and gloss; a refusal is signalled with its text. A refused or failed
-- stall leaves nothing.
DROP PROCEDURE IF EXISTS cja_generar_ocobro_mensual $$
CREATE PROCEDURE cja_generar_ocobro_mensual(IN p_id_puesto VARCHAR(5), IN p_id_periodo VARCHAR(6),
                                            IN p_id_persona VARCHAR(8), IN p_fecemision DATE,
                                            IN p_glosa VARCHAR(240), IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_generadas INT;
  DECLARE v_puesto VARCHAR(5);
  DECLARE v_mensaje VARCHAR(200);

  CALL cja_crear_bloque_mensual();
  INSERT INTO tmp_om_bloque (n, id_puesto, id_persona) VALUES (1, IFNULL(TRIM(p_id_puesto), ''), TRIM(p_id_persona));
  CALL cja_generar_ocobros_mensuales(p_id_periodo, p_fecemision, p_glosa, p_id_usuario, v_generadas, v_puesto, v_mensaje);
  IF v_generadas = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
  END IF;
END $$

-- The stalls of a period with their order state (OCobros.puestos_ordenes_x_periodo): every active
-- stall with a holder, its current link; generado "1" when the control row of the period exists;
-- the period's reading identifiers, ten X exactly when the stall has no reading of the period.
DROP PROCEDURE IF EXISTS gen_puestos_ordenes_x_periodo $$
CREATE PROCEDURE gen_puestos_ordenes_x_periodo(IN p_id_periodo VARCHAR(6))
BEGIN
  DECLARE v_periodo VARCHAR(6) DEFAULT TRIM(p_id_periodo);
  SELECT p.id_puesto, p.codinterno AS desc_puesto, IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), '') AS apenom_persona,
         s.id_socio, s.tipo, IF(o.id_registro IS NULL, '0', '1') AS generado,
         IFNULL(e.id_registro, 'XXXXXXXXXX') AS id_regmedluz, IFNULL(a.id_registro, 'XXXXXXXXXX') AS id_regmedagua,
         p.cnxelect, p.medluz, p.mlfunciona, p.cnxagua, p.medagua, p.mafunciona
    FROM gen_puestos p
    JOIN gen_vinculo_actual s ON s.id_puesto = p.id_puesto
    LEFT JOIN gen_personas r ON r.id_persona = s.id_socio
    LEFT JOIN ope_recmens_puesto o ON o.id_puesto = p.id_puesto AND o.id_periodo = v_periodo
    LEFT JOIN gen_consumo_electrico e ON e.id_puesto = p.id_puesto AND e.id_periodo = v_periodo
    LEFT JOIN gen_consumo_agua a ON a.id_puesto = p.id_puesto AND a.id_periodo = v_periodo
   WHERE p.estado = 1
   ORDER BY p.id_puesto;
END $$

-- The active stalls with their current holder (none: empty text).
DROP PROCEDURE IF EXISTS gen_lista_puesto_activos $$
CREATE PROCEDURE gen_lista_puesto_activos()
BEGIN
  SELECT p.id_puesto, p.codinterno AS desc_puesto, IFNULL(s.id_socio, '') AS id_socio, IFNULL(s.tipo, '') AS tipo,
         IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), '') AS apenom_persona
    FROM gen_puestos p
    LEFT JOIN gen_vinculo_actual s ON s.id_puesto = p.id_puesto
    LEFT JOIN gen_personas r ON r.id_persona = s.id_socio
   WHERE p.estado = 1
   ORDER BY p.id_puesto;
END $$

-- A stall's monthly orders, newest period first.
DROP PROCEDURE IF EXISTS gen_recmensual_x_puesto $$
CREATE PROCEDURE gen_recmensual_x_puesto(IN p_id_puesto VARCHAR(5))
BEGIN
  SELECT o.id_periodo, IFNULL(pe.nomperiodo, '') AS nomperiodo, c.id_registro AS id_recibo, c.serie, c.correlativo,
         c.fecemision, c.id_persona, c.monto, c.saldo, c.castigado, c.fvencimiento
    FROM ope_recmens_puesto o
    JOIN cja_recibo_cab c ON c.id_registro = o.id_recibo
    LEFT JOIN prg_periodo pe ON pe.id_periodo = o.id_periodo
   WHERE o.id_puesto = TRIM(p_id_puesto)
   ORDER BY o.id_periodo DESC;
END $$

-- ---------------------------------------------------------------- grease-trap cleaning orders

-- One stall's grease-trap cleaning order: header and its one line in one transaction, the concept
-- by the tariff code ("A" cja30, "B" cja33) at its value in force (0 when none), in the series of
-- cja18, of the generation date's period, due five days after it. The person's identity comes
-- from the screen's list row. A tariff code other than "A" or "B" is refused.
DROP PROCEDURE IF EXISTS cja_generar_orden_tagua $$
CREATE PROCEDURE cja_generar_orden_tagua(IN p_id_puesto VARCHAR(5), IN p_id_persona VARCHAR(8),
                                         IN p_numdni VARCHAR(8), IN p_ruc VARCHAR(11), IN p_rsocial VARCHAR(160),
                                         IN p_tgrasa CHAR(1), IN p_fecha DATE, IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_concepto VARCHAR(4);
  DECLARE v_monto DECIMAL(16,6);
  DECLARE v_serie_id VARCHAR(3);
  DECLARE v_serie VARCHAR(4);
  DECLARE v_correl INT;
  DECLARE v_cab, v_det VARCHAR(20);
  DECLARE v_periodo VARCHAR(6) DEFAULT DATE_FORMAT(p_fecha, '%Y%m');
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  CASE TRIM(p_tgrasa)
    WHEN 'A' THEN SET v_concepto = gen_parametro('cja30');
    WHEN 'B' THEN SET v_concepto = gen_parametro('cja33');
    ELSE SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El puesto no tiene una tarifa de trampa de grasa asignada';
  END CASE;
  SET v_monto = gen_centimos(gen_valor_concepto(v_concepto)), v_serie_id = gen_parametro('cja18');
  START TRANSACTION;
  CALL cja_siguiente_numero_serie(v_serie_id, v_serie, v_correl);
  CALL gen_nuevo_indice('CJA04', v_cab);
  INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,
                              ruc, id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado)
    VALUES (v_cab, 'I', v_serie_id, v_serie, LPAD(v_correl, 8, '0'), p_fecha, TRIM(p_id_persona), TRIM(p_numdni),
            TRIM(p_ruc), v_periodo, v_monto, v_monto, TRIM(p_id_puesto),
            'RECIBO DE SERVICIO DE LIMPIEZA DE TRAMPA DE GRASA - ACUERDO DEL CONSEJO ADMINISTRATIVO', TRIM(p_rsocial), '',
            DATE_ADD(p_fecha, INTERVAL 5 DAY), 0);
  CALL gen_nuevo_indice('CJA05', v_det);
  INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite, fecha)
    VALUES (v_det, v_cab, v_concepto, v_monto, v_monto, v_periodo, TRIM(p_id_usuario), p_fecha);
  COMMIT;
END $$

-- A person's history: every line of the person's income orders. The year is the period's (the
-- issue date's for a line without period); a line is paid when nothing of it is owed, and its
-- payment date is that of the fund movement that took it.
DROP PROCEDURE IF EXISTS cja_detalle_emitido_cobrado_x_persona $$
CREATE PROCEDURE cja_detalle_emitido_cobrado_x_persona(IN p_id_persona VARCHAR(8))
BEGIN
  SELECT IF(d.id_periodo = '', CAST(YEAR(c.fecemision) AS CHAR), LEFT(d.id_periodo, 4)) AS anio,
         d.id_periodo, IFNULL(pe.nomperiodo, '') AS nomperiodo, d.id_concepto,
         IFNULL(k.desc_larga, '') AS dl_concepto, IFNULL(k.desc_corta, '') AS dc_concepto,
         CAST(d.monto AS DECIMAL(12,2)) AS monto, CAST(d.saldo AS DECIMAL(12,2)) AS saldo,
         CONCAT(c.serie, '-', c.correlativo) AS rec_emitido, c.fecemision,
         IF(d.saldo <= 0, '1', '0') AS pago,
         IF(d.saldo <= 0, IFNULL(f.fecmov, DATE('1900-01-01')), DATE('1900-01-01')) AS fecpago
    FROM cja_recibo_det d
    JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
    LEFT JOIN prg_periodo pe ON pe.id_periodo = d.id_periodo
    LEFT JOIN cja_fondoopera_det f ON f.id_registro = d.id_regmovcaja AND d.id_regmovcaja <> ''
   WHERE c.id_persona = TRIM(p_id_persona) AND c.tipo_recibo = 'I'
   ORDER BY anio, d.id_periodo, c.fecemision, d.id_registro;
END $$

-- ---------------------------------------------------------------- collection control

-- The issued-document search (frmbusardocs): one document by its own type, series and number, on
-- the key ctb_docemitidos_cab_numero, or with p_sustento 1 by the supporting document it records,
-- on ctb_docemitidos_cab_sustento; the first by id when several match, no row when none does.
DROP PROCEDURE IF EXISTS cja_buscar_documento_emitido $$
CREATE PROCEDURE cja_buscar_documento_emitido(IN p_sustento TINYINT, IN p_tipo VARCHAR(3), IN p_serie VARCHAR(20),
                                              IN p_numero VARCHAR(20))
BEGIN
  IF p_sustento = 1 THEN
    SELECT id_documento FROM ctb_docemitidos_cab
     WHERE id_doc_sustento = p_tipo AND serdoc_sustento = p_serie AND numdoc_sutento = p_numero
     ORDER BY id_documento LIMIT 1;
  ELSE
    SELECT id_documento FROM ctb_docemitidos_cab
     WHERE id_doctrib = p_tipo AND serie = p_serie AND correlativo = p_numero
     ORDER BY id_documento LIMIT 1;
  END IF;
END $$

-- The active stalls (estado 1) with their current holder, empty when none.
DROP PROCEDURE IF EXISTS gen_puestos_activos $$
CREATE PROCEDURE gen_puestos_activos()
BEGIN
  SELECT p.id_puesto, p.codinterno, p.descripcion, IFNULL(s.id_socio, '') AS id_socio
    FROM gen_puestos p
    LEFT JOIN gen_vinculo_actual s ON s.id_puesto = p.id_puesto
   WHERE p.estado = 1
   ORDER BY p.id_puesto;
END $$

-- Every order of the person, income and egress, newest first: the order's series and number, its
-- kind, the stall's code (empty for an order without stall), issue date, the period's name,
-- amount and balance; then the keys the screen filters by.
DROP PROCEDURE IF EXISTS ctrcobro_ordenes_x_idpersona $$
CREATE PROCEDURE ctrcobro_ordenes_x_idpersona(IN p_id_persona VARCHAR(8))
BEGIN
  SELECT CONCAT(c.serie, ' - ', c.correlativo) AS orden,
         IF(c.tipo_recibo = 'E', 'EGRESO', 'INGRESO') AS tipo_orden,
         IF(c.idpuesto = '', '', IFNULL(NULLIF(TRIM(pu.codinterno), ''), c.idpuesto)) AS puesto,
         c.fecemision, IFNULL(pe.nomperiodo, c.id_periodo) AS periodo,
         CAST(c.monto AS DECIMAL(12,2)) AS monto, CAST(c.saldo AS DECIMAL(12,2)) AS saldo,
         c.id_registro, c.idpuesto, c.tipo_recibo, c.id_periodo
    FROM cja_recibo_cab c
    LEFT JOIN gen_puestos pu ON pu.id_puesto = c.idpuesto
    LEFT JOIN prg_periodo pe ON pe.id_periodo = c.id_periodo
   WHERE c.id_persona = TRIM(p_id_persona)
   ORDER BY c.fecemision DESC, c.id_registro DESC;
END $$

-- An order's lines with the document that paid each: the newest valid issued document whose line
-- names the order line, else the older income voucher line that names it (a payout's egress
-- voucher line names its expense order's line but is no income voucher). id_docemitido is the issued
-- document (empty for an older voucher, which that print does not read); feccobro is null while
-- no document paid the line. The balance comes after the columns the screen shows.
DROP PROCEDURE IF EXISTS ctrcobro_detalle_orden $$
CREATE PROCEDURE ctrcobro_detalle_orden(IN p_id_orden VARCHAR(10))
BEGIN
  DECLARE v_orden VARCHAR(10) DEFAULT TRIM(p_id_orden);
  SELECT d.id_concepto, IFNULL(k.desc_larga, '') AS concepto, CAST(d.monto AS DECIMAL(12,2)) AS monto,
         COALESCE(n.comprob, v.comprob, '') AS comprob, COALESCE(n.numcomprob, v.numcomprob, '') AS numcomprob,
         COALESCE(n.feccobro, v.feccobro) AS feccobro, d.id_registro, IFNULL(n.id_documento, '') AS id_docemitido,
         CAST(d.saldo AS DECIMAL(12,2)) AS saldo
    FROM cja_recibo_det d
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
    LEFT JOIN (SELECT x.id_detorden, h.id_documento, IFNULL(t.descripcion, '') AS comprob,
                      CONCAT(h.serie, ' - ', h.correlativo) AS numcomprob, h.fec_emision AS feccobro,
                      ROW_NUMBER() OVER (PARTITION BY x.id_detorden ORDER BY h.fec_emision DESC, h.id_documento DESC) AS orden
                 FROM cja_recibo_det l
                 JOIN ctb_docemitidos_det x ON x.id_detorden = l.id_registro AND x.estado = 1
                 JOIN ctb_docemitidos_cab h ON h.id_documento = x.id_documento AND h.estado = 1
                 LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
                WHERE l.id_cabecera = v_orden) n ON n.id_detorden = d.id_registro AND n.orden = 1
    LEFT JOIN (SELECT y.id_ordcobro_det, IFNULL(t.descripcion, '') AS comprob,
                      CONCAT(h.serie, ' - ', h.numero) AS numcomprob, y.feccobro,
                      ROW_NUMBER() OVER (PARTITION BY y.id_ordcobro_det ORDER BY y.feccobro DESC, y.id_registro DESC) AS orden
                 FROM cja_recibo_det l
                 JOIN ctb_doctrib_lineas y ON y.id_ordcobro_det = l.id_registro AND y.tipo = 'I'
                 JOIN ctb_doctrib_emite_cab h ON h.id_documento = y.id_documento
                 LEFT JOIN ctb_doctrib_anulado a ON a.id_documento = h.id_documento AND a.tipo = 'I'
                 LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
                WHERE l.id_cabecera = v_orden AND a.id_documento IS NULL) v ON v.id_ordcobro_det = d.id_registro AND v.orden = 1
   WHERE d.id_cabecera = v_orden
   ORDER BY d.id_registro;
END $$

-- The periods a stall may be ordered in advance from the given one: that period and the eleven
-- after it, leaving out every period for which the stall already has a monthly-order control row;
-- none comes ticked. The name is the period table's, else the month and year in capitals.
DROP PROCEDURE IF EXISTS ctrcob_periodo_adelanta $$
CREATE PROCEDURE ctrcob_periodo_adelanta(IN p_id_periodo VARCHAR(6), IN p_id_puesto VARCHAR(5), IN p_id_persona VARCHAR(8))
BEGIN
  IF TRIM(p_id_periodo) NOT REGEXP '^[0-9]{4}(0[1-9]|1[0-2])$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El periodo debe tener la forma AAAAMM';
  END IF;
  WITH RECURSIVE meses (n, fecha) AS (
    SELECT 0, STR_TO_DATE(CONCAT(TRIM(p_id_periodo), '01'), '%Y%m%d')
    UNION ALL SELECT n + 1, DATE_ADD(fecha, INTERVAL 1 MONTH) FROM meses WHERE n < 11)
  SELECT '0' AS sel,
         IFNULL(pe.nomperiodo, CONCAT(ELT(MONTH(m.fecha), 'ENERO', 'FEBRERO', 'MARZO', 'ABRIL', 'MAYO', 'JUNIO', 'JULIO',
                                          'AGOSTO', 'SEPTIEMBRE', 'OCTUBRE', 'NOVIEMBRE', 'DICIEMBRE'),
                                      ' - ', YEAR(m.fecha))) AS nomperiodo,
         DATE_FORMAT(m.fecha, '%Y%m') AS id_periodo
    FROM meses m
    LEFT JOIN prg_periodo pe ON pe.id_periodo = DATE_FORMAT(m.fecha, '%Y%m')
    LEFT JOIN ope_recmens_puesto r ON r.id_puesto = TRIM(p_id_puesto) AND r.id_periodo = DATE_FORMAT(m.fecha, '%Y%m')
   WHERE r.id_registro IS NULL
   ORDER BY m.n;
END $$

-- A hand change of an order line, with its header and its log row in one transaction. "M" sets
-- the issued amount and "S" the balance to the new value; the line's other column moves by the
-- same difference, and so do the header's amount and balance, so the header stays the sum of its
-- lines and what was already paid of the line stays paid. Refused: a value below 0.00, an issued
-- amount below what the line has had paid, an empty justification.
DROP PROCEDURE IF EXISTS cja_modificar_monto_linea $$
CREATE PROCEDURE cja_modificar_monto_linea(IN p_id_linea VARCHAR(10), IN p_columna CHAR(1), IN p_nuevo DECIMAL(16,6),
                                           IN p_justificacion VARCHAR(245), IN p_id_usuario VARCHAR(10), IN p_fecha DATE)
BEGIN
  DECLARE v_linea VARCHAR(10) DEFAULT TRIM(p_id_linea);
  DECLARE v_cab VARCHAR(10);
  DECLARE v_monto DECIMAL(16,6);
  DECLARE v_saldo DECIMAL(16,6);
  DECLARE v_original DECIMAL(16,6);
  DECLARE v_dif DECIMAL(16,6);
  DECLARE v_log VARCHAR(30);
  DECLARE v_texto VARCHAR(200);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  IF p_columna NOT IN ('M', 'S') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Indique si se modifica el monto emitido o el saldo';
  END IF;
  IF p_nuevo < 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El nuevo valor no puede ser menor a cero';
  END IF;
  SET p_nuevo = gen_centimos(p_nuevo);
  IF TRIM(IFNULL(p_justificacion, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Debe de ingresar una justificación';
  END IF;
  START TRANSACTION;
  SELECT id_cabecera INTO v_cab FROM cja_recibo_det WHERE id_registro = v_linea;
  IF v_cab IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La linea de la orden de cobro no existe';
  END IF;
  -- The header first, as every writer of an order's lines locks it.
  SELECT id_registro INTO v_cab FROM cja_recibo_cab WHERE id_registro = v_cab FOR UPDATE;
  SELECT monto, saldo INTO v_monto, v_saldo FROM cja_recibo_det WHERE id_registro = v_linea FOR UPDATE;
  IF p_columna = 'M' THEN
    IF p_nuevo < v_monto - v_saldo THEN
      SET v_texto = CONCAT('El monto emitido no puede ser menor a lo ya cobrado de la linea: S/. ',
                           FORMAT(v_monto - v_saldo, 2, 'en_US'));
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_texto;
    END IF;
    SET v_original = v_monto, v_dif = p_nuevo - v_monto;
  ELSE
    SET v_original = v_saldo, v_dif = p_nuevo - v_saldo;
  END IF;
  UPDATE cja_recibo_det SET monto = monto + v_dif, saldo = saldo + v_dif WHERE id_registro = v_linea;
  UPDATE cja_recibo_cab SET monto = monto + v_dif, saldo = saldo + v_dif WHERE id_registro = v_cab;
  CALL gen_nuevo_indice('CJA08', v_log);
  INSERT INTO cja_bitacora_modificacion_detrecibo (id_registro, id_detrecibo, id_usuario, feccambio, colafecta,
                                                   valor_original, nuevo_valor, justificacion)
    VALUES (v_log, v_linea, TRIM(p_id_usuario), p_fecha, p_columna, v_original, p_nuevo, p_justificacion);
  COMMIT;
END $$

-- A concept line added by hand to an existing order (no period, no issuing user, the empty date),
-- its identifier drawn here, and the header set to the sums of its lines, in one transaction with
-- the header locked.
DROP PROCEDURE IF EXISTS ctrcobro_agregar_linea $$
CREATE PROCEDURE ctrcobro_agregar_linea(IN p_id_orden VARCHAR(10), IN p_id_concepto VARCHAR(4), IN p_monto DECIMAL(16,6))
BEGIN
  DECLARE v_cab VARCHAR(10);
  DECLARE v_det VARCHAR(30);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  IF NOT EXISTS (SELECT 1 FROM cja_conceptos WHERE id_concepto = TRIM(p_id_concepto)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El codigo ingresado no esta registrado';
  END IF;
  START TRANSACTION;
  SELECT id_registro INTO v_cab FROM cja_recibo_cab WHERE id_registro = TRIM(p_id_orden) FOR UPDATE;
  IF v_cab IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La orden de cobro no existe';
  END IF;
  CALL gen_nuevo_indice('CJA05', v_det);
  INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                              id_user_emite, fecha)
    VALUES (v_det, v_cab, TRIM(p_id_concepto), gen_centimos(p_monto), gen_centimos(p_monto), '', '', '', '1900-01-01');
  UPDATE cja_recibo_cab c
    JOIN (SELECT SUM(monto) AS monto, SUM(saldo) AS saldo FROM cja_recibo_det WHERE id_cabecera = v_cab) d
     SET c.monto = d.monto, c.saldo = d.saldo
   WHERE c.id_registro = v_cab;
  COMMIT;
END $$

-- The same income order for many persons (JSON array of person ids, in the order their
-- correlatives follow) with the same lines (JSON array of [concept, amount]), in one transaction:
-- one header per person in the series of cja18, of the date's period, on the stall of the
-- person's first active link (none when he holds none), and its lines in their order. The
-- identifiers and the series' numbers are drawn as one block each. Refused whole: no line, an
-- unknown concept or person.
DROP PROCEDURE IF EXISTS cja_generar_ordenes_personas $$
CREATE PROCEDURE cja_generar_ordenes_personas(IN p_personas TEXT, IN p_lineas TEXT, IN p_fecha DATE,
                                              IN p_glosa VARCHAR(240), IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_n INT DEFAULT 0;
  DECLARE v_k INT DEFAULT 0;
  DECLARE v_total DECIMAL(16,6);
  DECLARE v_serie_id VARCHAR(3);
  DECLARE v_serie VARCHAR(4);
  DECLARE v_correl INT;
  DECLARE v_cab BIGINT;
  DECLARE v_det BIGINT;
  DECLARE v_pre_cab VARCHAR(5);
  DECLARE v_pre_det VARCHAR(5);
  DECLARE v_ancho_cab INT;
  DECLARE v_ancho_det INT;
  DECLARE v_periodo VARCHAR(6) DEFAULT DATE_FORMAT(p_fecha, '%Y%m');
  DECLARE v_k_hallados INT DEFAULT 0;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_serie = NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS tmp_om_personas;
    DROP TEMPORARY TABLE IF EXISTS tmp_om_lineas;
    RESIGNAL;
  END;

  IF JSON_VALID(p_personas) = 0 OR JSON_VALID(p_lineas) = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Los datos de la generación no son válidos';
  END IF;
  DROP TEMPORARY TABLE IF EXISTS tmp_om_lineas;
  CREATE TEMPORARY TABLE tmp_om_lineas (
    k           INT           NOT NULL PRIMARY KEY,
    id_concepto VARCHAR(4)    NOT NULL,
    monto       DECIMAL(16,6) NOT NULL
  ) ENGINE=MEMORY;
  INSERT INTO tmp_om_lineas (k, id_concepto, monto)
  SELECT j.k, TRIM(IFNULL(j.c, '')), gen_centimos(IFNULL(j.m, 0))
    FROM JSON_TABLE(p_lineas, '$[*]' COLUMNS (k FOR ORDINALITY, c VARCHAR(4) PATH '$[0]', m DECIMAL(16,6) PATH '$[1]')) j;
  SELECT COUNT(*), IFNULL(SUM(monto), 0) INTO v_k, v_total FROM tmp_om_lineas;
  IF v_k = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Debe de agregar al menos un concepto a la orden de cobro';
  END IF;
  IF EXISTS (SELECT 1 FROM tmp_om_lineas l LEFT JOIN cja_conceptos k ON k.id_concepto = l.id_concepto
              WHERE k.id_concepto IS NULL) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El codigo ingresado no esta registrado';
  END IF;

  DROP TEMPORARY TABLE IF EXISTS tmp_om_personas;
  CREATE TEMPORARY TABLE tmp_om_personas (
    n           INT         NOT NULL PRIMARY KEY,
    id_persona  VARCHAR(8)  NOT NULL,
    numdni      VARCHAR(8)  NOT NULL DEFAULT '',
    ruc         VARCHAR(11) NOT NULL DEFAULT '',
    idpuesto    VARCHAR(5)  NOT NULL DEFAULT '',
    hallada     INT         NOT NULL DEFAULT 0,
    id_cab      VARCHAR(10) NOT NULL DEFAULT '',
    correlativo VARCHAR(8)  NOT NULL DEFAULT ''
  ) ENGINE=MEMORY;
  INSERT INTO tmp_om_personas (n, id_persona)
  SELECT j.n, TRIM(IFNULL(j.id, '')) FROM JSON_TABLE(p_personas, '$[*]' COLUMNS (n FOR ORDINALITY, id VARCHAR(8) PATH '$')) j;
  -- Each person by its key, and the stall of its first active link by the link's (socio, estado) key.
  UPDATE tmp_om_personas t JOIN gen_personas p ON p.id_persona = t.id_persona
     SET t.numdni = p.numdni, t.ruc = p.numruc, t.hallada = 1,
         t.idpuesto = IFNULL((SELECT s.id_puesto FROM gen_socio_puesto s WHERE s.id_socio = t.id_persona AND s.estado = 1
                               ORDER BY s.id_registro LIMIT 1), '');
  SELECT COUNT(*), IFNULL(SUM(hallada), 0) INTO v_n, v_k_hallados FROM tmp_om_personas;
  IF v_k_hallados < v_n THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Una de las personas seleccionadas no esta registrada';
  END IF;

  IF v_n > 0 THEN
    SET v_serie_id = gen_parametro('cja18');
    START TRANSACTION;
    CALL cja_numeros_serie(v_serie_id, v_n, v_serie, v_correl);
    CALL gen_nuevos_indices('CJA04', v_n, v_cab, v_pre_cab, v_ancho_cab);
    CALL gen_nuevos_indices('CJA05', v_n * v_k, v_det, v_pre_det, v_ancho_det);
    SET v_cab = v_cab - v_n, v_det = v_det - v_n * v_k;
    SET v_ancho_cab = v_ancho_cab - CHAR_LENGTH(v_pre_cab), v_ancho_det = v_ancho_det - CHAR_LENGTH(v_pre_det);
    -- The identifiers in the form of gen_formato_indice, written inline: no function call per row.
    UPDATE tmp_om_personas
       SET id_cab = CONCAT(v_pre_cab, LPAD(v_cab + n, GREATEST(v_ancho_cab, CHAR_LENGTH(v_cab + n)), '0')),
           correlativo = LPAD(v_correl + n, 8, '0');
    INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,
                                numdni, ruc, id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza,
                                fvencimiento, castigado)
    SELECT id_cab, 'I', v_serie_id, v_serie, correlativo, p_fecha, id_persona, numdni, ruc, v_periodo, v_total, v_total,
           idpuesto, TRIM(p_glosa), '', '', '1900-01-01', 0
      FROM tmp_om_personas ORDER BY n;
    INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                                id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato,
                                id_asamblea, id_fondo_cab, id_concep_dscto, fecha)
    SELECT CONCAT(v_pre_det, LPAD(v_det + (p.n - 1) * v_k + l.k,
                                  GREATEST(v_ancho_det, CHAR_LENGTH(v_det + (p.n - 1) * v_k + l.k)), '0')),
           p.id_cab, l.id_concepto, l.monto, l.monto, '', v_periodo, TRIM(p_id_usuario), '', '', '', '', '', '', '', '',
           p_fecha
      FROM tmp_om_personas p CROSS JOIN tmp_om_lineas l
     ORDER BY p.n, l.k;
    COMMIT;
  END IF;
  DROP TEMPORARY TABLE IF EXISTS tmp_om_personas;
  DROP TEMPORARY TABLE IF EXISTS tmp_om_lineas;
END $$

-- An advance order of a stall for the given periods (JSON array, in list order) and concepts
-- (JSON array of concept ids, in the order of their lines within a period), in one transaction
-- with the stall locked: one header of the current period (the date's) whose amount is the sum of
-- the lines, one line per period and concept at the concept's value in force (0.00 without one),
-- and one monthly-order control row per period naming the order. Refused whole when a period
-- already has a control row of the stall, or when the stall's meters need readings. The payer's
-- name is the person's. Answers the new order's id.
DROP PROCEDURE IF EXISTS cja_generar_orden_adelantada $$
CREATE PROCEDURE cja_generar_orden_adelantada(IN p_id_puesto VARCHAR(5), IN p_id_persona VARCHAR(8), IN p_periodos TEXT,
                                              IN p_conceptos TEXT, IN p_fecha DATE, IN p_glosa VARCHAR(240),
                                              IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_np INT DEFAULT 0;
  DECLARE v_nk INT DEFAULT 0;
  DECLARE v_suma DECIMAL(16,6);
  DECLARE v_puesto VARCHAR(5);
  DECLARE v_medluz VARCHAR(2);
  DECLARE v_mlfunciona INT;
  DECLARE v_medagua VARCHAR(2);
  DECLARE v_mafunciona INT;
  DECLARE v_serie_id VARCHAR(3);
  DECLARE v_serie VARCHAR(4);
  DECLARE v_correl INT;
  DECLARE v_cab VARCHAR(30);
  DECLARE v_det BIGINT;
  DECLARE v_ctl BIGINT;
  DECLARE v_pre_det VARCHAR(5);
  DECLARE v_pre_ctl VARCHAR(5);
  DECLARE v_ancho_det INT;
  DECLARE v_ancho_ctl INT;
  DECLARE v_ocupado VARCHAR(40);
  DECLARE v_texto VARCHAR(200);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS tmp_oa_periodos;
    DROP TEMPORARY TABLE IF EXISTS tmp_oa_conceptos;
    RESIGNAL;
  END;

  IF JSON_VALID(p_periodos) = 0 OR JSON_VALID(p_conceptos) = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Los datos de la generación no son válidos';
  END IF;
  DROP TEMPORARY TABLE IF EXISTS tmp_oa_conceptos;
  CREATE TEMPORARY TABLE tmp_oa_conceptos (
    k           INT           NOT NULL PRIMARY KEY,
    id_concepto VARCHAR(4)    NOT NULL,
    monto       DECIMAL(16,6) NOT NULL DEFAULT 0
  ) ENGINE=MEMORY;
  INSERT INTO tmp_oa_conceptos (k, id_concepto)
  SELECT j.k, TRIM(IFNULL(j.c, '')) FROM JSON_TABLE(p_conceptos, '$[*]' COLUMNS (k FOR ORDINALITY, c VARCHAR(4) PATH '$')) j;
  SELECT COUNT(*) INTO v_nk FROM tmp_oa_conceptos;
  IF v_nk = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Debe de seleccionar al menos un concepto a agregar';
  END IF;
  IF EXISTS (SELECT 1 FROM tmp_oa_conceptos l LEFT JOIN cja_conceptos k ON k.id_concepto = l.id_concepto
              WHERE k.id_concepto IS NULL) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Uno de los conceptos seleccionados no esta registrado';
  END IF;
  UPDATE tmp_oa_conceptos SET monto = gen_centimos(IFNULL(gen_valor_concepto(id_concepto), 0));
  SELECT IFNULL(SUM(monto), 0) INTO v_suma FROM tmp_oa_conceptos;

  DROP TEMPORARY TABLE IF EXISTS tmp_oa_periodos;
  CREATE TEMPORARY TABLE tmp_oa_periodos (
    n          INT        NOT NULL PRIMARY KEY,
    id_periodo VARCHAR(6) NOT NULL
  ) ENGINE=MEMORY;
  INSERT INTO tmp_oa_periodos (n, id_periodo)
  SELECT j.n, TRIM(IFNULL(j.p, '')) FROM JSON_TABLE(p_periodos, '$[*]' COLUMNS (n FOR ORDINALITY, p VARCHAR(6) PATH '$')) j;
  SELECT COUNT(*) INTO v_np FROM tmp_oa_periodos;
  IF v_np = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Debe de seleccionar al menos un periodo';
  END IF;
  IF EXISTS (SELECT 1 FROM tmp_oa_periodos WHERE id_periodo NOT REGEXP '^[0-9]{4}(0[1-9]|1[0-2])$') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El periodo debe tener la forma AAAAMM';
  END IF;

  START TRANSACTION;
  SELECT id_puesto, medluz, mlfunciona, medagua, mafunciona INTO v_puesto, v_medluz, v_mlfunciona, v_medagua, v_mafunciona
    FROM gen_puestos WHERE id_puesto = TRIM(p_id_puesto) FOR UPDATE;
  IF v_puesto IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El puesto no existe';
  END IF;
  IF v_medluz <> 'MP' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Este puesto no se puede crear una orden de pago adelantados, por el tipo de medidor de fluido electico';
  END IF;
  IF v_mlfunciona = 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Este puesto no se puede crear una orden de pago adelantados, por que el medidor de luz requiere medida';
  END IF;
  IF v_medagua <> 'MP' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Este puesto no se puede crear una orden de pago adelantados, por el tipo de medidor de agua';
  END IF;
  IF v_mafunciona = 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Este puesto no se puede crear una orden de pago adelantados, por que el medidor de agua requiere medida';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM gen_personas WHERE id_persona = TRIM(p_id_persona)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La persona no existe';
  END IF;
  SELECT MIN(p.id_periodo) INTO v_ocupado
    FROM tmp_oa_periodos p JOIN ope_recmens_puesto r ON r.id_puesto = v_puesto AND r.id_periodo = p.id_periodo;
  IF v_ocupado IS NOT NULL THEN
    SET v_texto = CONCAT('El puesto ya tiene orden de cobro del periodo ',
                         IFNULL((SELECT nomperiodo FROM prg_periodo WHERE id_periodo = v_ocupado), v_ocupado),
                         ', no se genero la orden');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_texto;
  END IF;

  SET v_serie_id = gen_parametro('cja18');
  CALL cja_siguiente_numero_serie(v_serie_id, v_serie, v_correl);
  CALL gen_nuevo_indice('CJA04', v_cab);
  INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,
                              ruc, id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado)
    SELECT v_cab, 'I', v_serie_id, v_serie, LPAD(v_correl, 8, '0'), p_fecha, p.id_persona, p.numdni, p.numruc,
           DATE_FORMAT(p_fecha, '%Y%m'), v_suma * v_np, v_suma * v_np, v_puesto, TRIM(p_glosa),
           TRIM(CONCAT_WS(' ', NULLIF(TRIM(p.nombres), ''), NULLIF(TRIM(p.apepat), ''), NULLIF(TRIM(p.apemat), ''))),
           '', '1900-01-01', 0
      FROM gen_personas p WHERE p.id_persona = TRIM(p_id_persona);
  CALL gen_nuevos_indices('CJA05', v_np * v_nk, v_det, v_pre_det, v_ancho_det);
  SET v_det = v_det - v_np * v_nk;
  INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                              id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato,
                              id_asamblea, id_fondo_cab, id_concep_dscto, fecha)
  SELECT gen_formato_indice(v_pre_det, v_ancho_det, v_det + (p.n - 1) * v_nk + k.k), v_cab, k.id_concepto, k.monto,
         k.monto, '', p.id_periodo, TRIM(p_id_usuario), '', '', '', '', '', '', '', '', p_fecha
    FROM tmp_oa_periodos p CROSS JOIN tmp_oa_conceptos k
   ORDER BY p.n, k.k;
  CALL gen_nuevos_indices('OPE04', v_np, v_ctl, v_pre_ctl, v_ancho_ctl);
  SET v_ctl = v_ctl - v_np;
  INSERT INTO ope_recmens_puesto (id_registro, id_periodo, id_persona, id_puesto, id_recibo)
  SELECT gen_formato_indice(v_pre_ctl, v_ancho_ctl, v_ctl + n), id_periodo, TRIM(p_id_persona), v_puesto, v_cab
    FROM tmp_oa_periodos ORDER BY n;
  COMMIT;
  DROP TEMPORARY TABLE IF EXISTS tmp_oa_periodos;
  DROP TEMPORARY TABLE IF EXISTS tmp_oa_conceptos;
  SELECT v_cab AS id_registro;
END $$

-- ---------------------------------------------------------------- per-stall monthly orders

-- The periods of the per-stall screen: from 202401 to the server's month, newest first.
DROP PROCEDURE IF EXISTS cja_periodos_ordenes_puesto $$
CREATE PROCEDURE cja_periodos_ordenes_puesto()
BEGIN
  SELECT nomperiodo, id_periodo FROM prg_periodo
   WHERE id_periodo BETWEEN '202401' AND DATE_FORMAT(CURDATE(), '%Y%m')
   ORDER BY id_periodo DESC;
END $$

-- One stall's monthly order by the per-stall screen's rules (frm_generacion_recibo_mensual): the
-- list row's person and kind ("S" gives the member lines, the link is not read again), the list
-- row's readings, each locked and still unbilled (ope_tomar_lecturas) and stamped with its line.
-- Every line in whole cents (gen_centimos), the header their sum. Lines in their order:
-- contribution, social assistance, maintenance per stall unit; cable; electricity: a connected own
-- working meter at the value in force of cja05 x the reading's consumption (no minimum), a
-- connected stall whose meter does
-- not work the fixed cja10, whatever its kind; water likewise with cja06 and cja11; the period's
-- unbilled table rental. Lines worth 0 are written; a concept the parameters do not name is left
-- out. Header (today, the chosen period and its due date, the person's name), lines and control
-- row in one transaction, with the stall locked and its control row checked first.
DROP PROCEDURE IF EXISTS cja_generar_orden_puesto $$
CREATE PROCEDURE cja_generar_orden_puesto(IN p_id_puesto VARCHAR(5), IN p_id_periodo VARCHAR(6),
                                          IN p_id_persona VARCHAR(8), IN p_tipo CHAR(1),
                                          IN p_id_medluz VARCHAR(10), IN p_id_medagua VARCHAR(10),
                                          IN p_fecemision DATE, IN p_glosa VARCHAR(240), IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_puesto VARCHAR(5);
  DECLARE v_desc VARCHAR(240);
  DECLARE v_periodo VARCHAR(6) DEFAULT TRIM(p_id_periodo);
  DECLARE v_persona VARCHAR(8) DEFAULT TRIM(p_id_persona);
  DECLARE v_unidades, v_cnxluz, v_ml, v_cnxagua, v_ma, v_cable, v_alqmesa INT;
  DECLARE v_medluz, v_medagua VARCHAR(2);
  DECLARE v_consumo DECIMAL(16,6);
  DECLARE v_lectura, v_mesa VARCHAR(10);
  DECLARE c1, c2, c3, c4, c5, c6, c7 VARCHAR(4) DEFAULT NULL;
  DECLARE m1, m2, m3, m4, m5, m6, m7 DECIMAL(16,6) DEFAULT 0;
  DECLARE v_luz_id, v_agua_id, v_mesa_id VARCHAR(10) DEFAULT '';
  DECLARE v_lineas INT;
  DECLARE v_total DECIMAL(16,6);
  DECLARE v_serie_id VARCHAR(3);
  DECLARE v_serie VARCHAR(4);
  DECLARE v_correl INT;
  DECLARE v_cab, v_ctrl VARCHAR(30);
  DECLARE v_ultimo BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho INT;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_lectura = NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; DROP TEMPORARY TABLE IF EXISTS tmp_ope_tomas; RESIGNAL; END;

  IF IFNULL(v_periodo, '') NOT REGEXP '^[0-9]{6}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Periodo no válido';
  END IF;
  CALL ope_crear_tomas();
  START TRANSACTION;
  SELECT id_puesto, TRIM(codinterno), numpuesto, cnxelect, TRIM(medluz), mlfunciona, cnxagua, TRIM(medagua), mafunciona,
         cnxcable, alqmesa
    INTO v_puesto, v_desc, v_unidades, v_cnxluz, v_medluz, v_ml, v_cnxagua, v_medagua, v_ma, v_cable, v_alqmesa
    FROM gen_puestos WHERE id_puesto = TRIM(p_id_puesto) AND estado = 1 FOR UPDATE;
  IF v_puesto IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El puesto no existe o no está activo';
  END IF;
  IF EXISTS (SELECT 1 FROM ope_recmens_puesto WHERE id_puesto = v_puesto AND id_periodo = v_periodo) THEN
    SET v_desc = CONCAT('El puesto: ', v_puesto, ' | ', v_desc,
                        ' ya tiene orden de cobro generado para el periodo seleccionado');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_desc;
  END IF;
  IF p_tipo = 'S' THEN
    SET c1 = gen_parametro('cja09'), m1 = gen_centimos(gen_valor_concepto(c1)),
        c2 = gen_parametro('cja13'), m2 = gen_centimos(gen_valor_concepto(c2)),
        c3 = gen_parametro('cja12'), m3 = gen_centimos(gen_valor_concepto(c3) * v_unidades);
  END IF;
  IF v_cable = 1 THEN
    SET c4 = gen_parametro('cja15'), m4 = gen_centimos(gen_valor_concepto(c4));
  END IF;
  IF v_cnxluz = 1 AND v_medluz = 'MP' AND v_ml = 1 THEN
    SET v_lectura = NULL;
    SELECT id_registro, calc_consumo INTO v_lectura, v_consumo FROM gen_consumo_electrico
     WHERE id_registro = TRIM(p_id_medluz) AND id_puesto = v_puesto;
    IF v_lectura IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Este puesto requiere el registro de consumo eléctrico';
    END IF;
    INSERT INTO tmp_ope_tomas (servicio, id_registro) VALUES ('L', v_lectura);
    SET c5 = gen_parametro('cja05'), m5 = gen_centimos(gen_valor_concepto(c5) * v_consumo), v_luz_id = v_lectura;
  ELSEIF v_cnxluz = 1 AND v_ml = 0 THEN
    SET c5 = gen_parametro('cja10'), m5 = gen_centimos(gen_valor_concepto(c5));
  END IF;
  IF v_cnxagua = 1 AND v_medagua = 'MP' AND v_ma = 1 THEN
    SET v_lectura = NULL;
    SELECT id_registro, calc_consumo INTO v_lectura, v_consumo FROM gen_consumo_agua
     WHERE id_registro = TRIM(p_id_medagua) AND id_puesto = v_puesto;
    IF v_lectura IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Este puesto requiere el registro de consumo de agua';
    END IF;
    INSERT INTO tmp_ope_tomas (servicio, id_registro) VALUES ('A', v_lectura);
    SET c6 = gen_parametro('cja06'), m6 = gen_centimos(gen_valor_concepto(c6) * v_consumo), v_agua_id = v_lectura;
  ELSEIF v_cnxagua = 1 AND v_ma = 0 THEN
    SET c6 = gen_parametro('cja11'), m6 = gen_centimos(gen_valor_concepto(c6));
  END IF;
  -- The readings locked under the stall and still unbilled: one the older run or a build billed
  -- is not billed again.
  CALL ope_tomar_lecturas();
  IF EXISTS (SELECT 1 FROM tmp_ope_tomas WHERE servicio = 'L' AND libre <> 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La medida de luz del periodo ya está facturada';
  END IF;
  IF EXISTS (SELECT 1 FROM tmp_ope_tomas WHERE servicio = 'A' AND libre <> 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La medida de agua del periodo ya está facturada';
  END IF;
  IF v_alqmesa = 1 THEN
    SET v_lectura = NULL;
    SELECT id_registro, monto_calculo INTO v_lectura, v_consumo FROM gen_consumo_alquiler_mesas
     WHERE id_puesto = v_puesto AND id_perfactura = v_periodo AND id_recibo = ''
     ORDER BY id_registro LIMIT 1;
    IF v_lectura IS NOT NULL THEN
      SET c7 = gen_parametro('cja14'), m7 = gen_centimos(v_consumo), v_mesa_id = v_lectura;
    END IF;
  END IF;
  IF c1 = '' THEN SET c1 = NULL; END IF;
  IF c2 = '' THEN SET c2 = NULL; END IF;
  IF c3 = '' THEN SET c3 = NULL; END IF;
  IF c4 = '' THEN SET c4 = NULL; END IF;
  IF c5 = '' THEN SET c5 = NULL; END IF;
  IF c6 = '' THEN SET c6 = NULL; END IF;
  IF c7 = '' THEN SET c7 = NULL; END IF;
  SET v_lineas = (c1 IS NOT NULL) + (c2 IS NOT NULL) + (c3 IS NOT NULL) + (c4 IS NOT NULL) + (c5 IS NOT NULL)
                 + (c6 IS NOT NULL) + (c7 IS NOT NULL),
      v_total = IF(c1 IS NULL, 0, m1) + IF(c2 IS NULL, 0, m2) + IF(c3 IS NULL, 0, m3) + IF(c4 IS NULL, 0, m4)
                + IF(c5 IS NULL, 0, m5) + IF(c6 IS NULL, 0, m6) + IF(c7 IS NULL, 0, m7);

  SET v_serie_id = gen_parametro('cja18');
  CALL cja_siguiente_numero_serie(v_serie_id, v_serie, v_correl);
  CALL gen_nuevo_indice('CJA04', v_cab);
  INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,
                              numdni, ruc, id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento,
                              castigado)
    SELECT v_cab, 'I', v_serie_id, v_serie, LPAD(v_correl, 8, '0'), p_fecemision, p.id_persona, p.numdni, p.numruc,
           v_periodo, v_total, v_total, v_puesto, TRIM(p_glosa),
           LEFT(CONCAT(TRIM(p.nombres), ' ', TRIM(p.apepat), ' ', TRIM(p.apemat)), 160), '',
           IFNULL((SELECT fecvencimiento FROM prg_periodo WHERE id_periodo = v_periodo), DATE '1900-01-01'), 0
      FROM gen_personas p WHERE p.id_persona = v_persona;
  IF ROW_COUNT() < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La persona responsable del puesto no existe';
  END IF;
  IF v_lineas > 0 THEN
    CALL gen_nuevos_indices('CJA05', v_lineas, v_ultimo, v_prefijo, v_ancho);
    INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite,
                                id_medluz, id_medagua, id_alqmesa, fecha)
      SELECT gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_lineas + ROW_NUMBER() OVER (ORDER BY l.orden)),
             v_cab, l.concepto, l.monto, l.monto, v_periodo, TRIM(p_id_usuario), l.luz, l.agua, l.mesa, p_fecemision
        FROM (SELECT 1 AS orden, c1 AS concepto, m1 AS monto, '' AS luz, '' AS agua, '' AS mesa
              UNION ALL SELECT 2, c2, m2, '', '', ''
              UNION ALL SELECT 3, c3, m3, '', '', ''
              UNION ALL SELECT 4, c4, m4, '', '', ''
              UNION ALL SELECT 5, c5, m5, v_luz_id, '', ''
              UNION ALL SELECT 6, c6, m6, '', v_agua_id, ''
              UNION ALL SELECT 7, c7, m7, '', '', v_mesa_id) l
       WHERE l.concepto IS NOT NULL;
  END IF;
  CALL gen_nuevo_indice('OPE04', v_ctrl);
  INSERT INTO ope_recmens_puesto (id_registro, id_periodo, id_persona, id_puesto, id_recibo)
    VALUES (v_ctrl, v_periodo, v_persona, v_puesto, v_cab);
  CALL cja_lineas_de_lecturas();
  CALL ope_marcar_lecturas();
  COMMIT;
  DROP TEMPORARY TABLE IF EXISTS tmp_ope_tomas;
  SELECT v_cab AS id_registro, v_serie AS serie, LPAD(v_correl, 8, '0') AS correlativo;
END $$

-- ---------------------------------------------------------------- the older monthly run

-- The older monthly run (frm_emitir_recibo_mensual) over a block of the list's stalls, its one set
-- of rules. p_puestos: a JSON array of the list's rows, in the list's order, each [id_puesto,
-- id_persona, numdni, ruc, tipo] in the gateway's text forms. Every order is in the chosen series
-- (numbered in the order sent) on the chosen emission date, for the row's holder; no period, stall,
-- gloss, name or due date on the header. Lines, in this order: a member ("S") the contribution and
-- the social assistance; every stall the maintenance once; a connected stall by its meter kind:
-- own meter the electricity concept of this run (cja07) at the oldest reading not yet billed up to
-- the period (0 without one), no meter the fixed cja10, external meter cja07 at 0; water likewise
-- with cja06 and cja11; another kind no line. Lines worth 0 are written; no minimum, no table
-- rental. Every line in whole cents (gen_centimos). A billed reading (amount above 0) is stamped with
-- its line. Each order's header, lines,
-- stamps and the stall's control row of the period are written.
-- The block is one transaction, its stalls locked in one statement in key order (two runs wait
-- for each other, never deadlock) and each re-checked under the lock: a stall that already has its
-- control row of the period (or came earlier in the block) is passed over, reported with an empty
-- id_registro, so a second run bills nothing twice; the control row's unique key is the last
-- guard. The stalls are taken in the order sent up to the first one the server refuses (an
-- unknown stall, or an unknown series for a stall to bill): those before it are written and
-- reported, and the caller sends the rest again, whose first stall is then refused with nothing
-- written. Any other failure leaves nothing of the block.
-- Set-wise: parameters and values in force read once, the block's rows, readings and lines worked
-- in temporary tables, the identifiers and the series' numbers drawn once per block, and each
-- table written in one statement.
DROP PROCEDURE IF EXISTS cja_emitir_orden_mensual $$
DROP PROCEDURE IF EXISTS cja_emitir_ordenes_mensuales $$
CREATE PROCEDURE cja_emitir_ordenes_mensuales(IN p_id_serie VARCHAR(3), IN p_fecemision DATE,
                                              IN p_id_periodo VARCHAR(6), IN p_id_usuario VARCHAR(10),
                                              IN p_puestos LONGTEXT)
BEGIN
  DECLARE v_periodo VARCHAR(6) DEFAULT TRIM(p_id_periodo);
  DECLARE v_id_serie VARCHAR(3) DEFAULT TRIM(p_id_serie);
  DECLARE v_usuario VARCHAR(10) DEFAULT TRIM(p_id_usuario);
  DECLARE v_rechazo INT;
  DECLARE v_hasta, v_ordenes, v_lineas INT DEFAULT 0;
  DECLARE v_serie VARCHAR(4);
  DECLARE v_correl INT;
  DECLARE v_cab, v_det, v_ctrl BIGINT;
  DECLARE v_pre_cab, v_pre_det, v_pre_ctrl VARCHAR(5);
  DECLARE v_ancho_cab, v_ancho_det, v_ancho_ctrl INT;
  DECLARE h_cab1, h_cab2, h_det1, h_det2, h_ctrl1, h_ctrl2 VARCHAR(30);
  DECLARE c_aporte, c_asistencia, c_mant, c_luz, c_luz_fijo, c_agua, c_agua_fijo VARCHAR(4);
  DECLARE m_aporte, m_asistencia, m_mant, m_luz_fijo, m_agua_fijo DECIMAL(16,6);
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_serie = NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS tmp_emision, tmp_emision_puestos, tmp_emision_lecturas, tmp_emision_lineas,
                                   tmp_emision_ordenes, tmp_ope_tomas;
    RESIGNAL;
  END;

  IF IFNULL(v_periodo, '') NOT REGEXP '^[0-9]{6}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Periodo no válido';
  END IF;
  IF JSON_VALID(p_puestos) IS NOT TRUE OR JSON_TYPE(p_puestos) <> 'ARRAY' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Los puestos a facturar no tienen la forma esperada';
  END IF;
  -- The concepts the parameters name (none: no line) and their values in force, once per block.
  SET c_aporte = gen_parametro('cja09'), c_asistencia = gen_parametro('cja13'), c_mant = gen_parametro('cja12'),
      c_luz = gen_parametro('cja07'), c_luz_fijo = gen_parametro('cja10'), c_agua = gen_parametro('cja06'),
      c_agua_fijo = gen_parametro('cja11');
  SET c_aporte = NULLIF(c_aporte, ''), c_asistencia = NULLIF(c_asistencia, ''), c_mant = NULLIF(c_mant, ''),
      c_luz = NULLIF(c_luz, ''), c_luz_fijo = NULLIF(c_luz_fijo, ''), c_agua = NULLIF(c_agua, ''),
      c_agua_fijo = NULLIF(c_agua_fijo, '');
  SET m_aporte = gen_centimos(gen_valor_concepto(c_aporte)),
      m_asistencia = gen_centimos(gen_valor_concepto(c_asistencia)), m_mant = gen_centimos(gen_valor_concepto(c_mant)),
      m_luz_fijo = gen_centimos(gen_valor_concepto(c_luz_fijo)), m_agua_fijo = gen_centimos(gen_valor_concepto(c_agua_fijo));

  DROP TEMPORARY TABLE IF EXISTS tmp_emision, tmp_emision_puestos, tmp_emision_lecturas, tmp_emision_lineas,
                                 tmp_emision_ordenes;
  -- The rows sent; puesto, the stall as stored (NULL: unknown), and its record once locked.
  CREATE TEMPORARY TABLE tmp_emision (n INT PRIMARY KEY, id_puesto VARCHAR(5), id_persona VARCHAR(8),
    numdni VARCHAR(8), ruc VARCHAR(11), tipo VARCHAR(1), puesto VARCHAR(5), cnxelect INT, medluz VARCHAR(2),
    cnxagua INT, medagua VARCHAR(2), pasa INT NOT NULL DEFAULT 0, luz_id VARCHAR(10), luz_monto DECIMAL(16,6),
    agua_id VARCHAR(10), agua_monto DECIMAL(16,6)) ENGINE=MEMORY;
  CREATE TEMPORARY TABLE tmp_emision_puestos (id_puesto VARCHAR(5) PRIMARY KEY, primero INT, cnxelect INT,
    medluz VARCHAR(2), cnxagua INT, medagua VARCHAR(2), hecho INT NOT NULL DEFAULT 0) ENGINE=MEMORY;
  CREATE TEMPORARY TABLE tmp_emision_lecturas (n INT, servicio CHAR(1), id_registro VARCHAR(10),
    monto DECIMAL(16,6), PRIMARY KEY (servicio, n)) ENGINE=MEMORY;
  CREATE TEMPORARY TABLE tmp_emision_lineas (r INT AUTO_INCREMENT PRIMARY KEY, n INT, orden INT, concepto VARCHAR(4),
    monto DECIMAL(16,6), lectura VARCHAR(10), id_det VARCHAR(30)) ENGINE=MEMORY;
  CREATE TEMPORARY TABLE tmp_emision_ordenes (n INT PRIMARY KEY, r INT AUTO_INCREMENT, puesto VARCHAR(5),
    id_persona VARCHAR(8), numdni VARCHAR(8), ruc VARCHAR(11), total DECIMAL(16,6), id_cab VARCHAR(30),
    correlativo VARCHAR(8), id_ctrl VARCHAR(30), KEY (r)) ENGINE=MEMORY;
  INSERT INTO tmp_emision (n, id_puesto, id_persona, numdni, ruc, tipo)
  SELECT j.n, TRIM(j.id_puesto), TRIM(j.id_persona), TRIM(j.numdni), TRIM(j.ruc), TRIM(j.tipo)
    FROM JSON_TABLE(p_puestos, '$[*]' COLUMNS (
           n FOR ORDINALITY,
           id_puesto VARCHAR(30) PATH '$[0]' ERROR ON EMPTY,
           id_persona VARCHAR(30) PATH '$[1]' ERROR ON EMPTY,
           numdni VARCHAR(30) PATH '$[2]' ERROR ON EMPTY,
           ruc VARCHAR(30) PATH '$[3]' ERROR ON EMPTY,
           tipo VARCHAR(30) PATH '$[4]' ERROR ON EMPTY)) j;

  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  -- The block's stalls locked in key order (the sorted keys joined to the stalls, first to last),
  -- in one statement, as they are now; each with its first position in the block.
  INSERT INTO tmp_emision_puestos (id_puesto, primero, cnxelect, medluz, cnxagua, medagua)
  SELECT STRAIGHT_JOIN p.id_puesto, e.primero, p.cnxelect, TRIM(p.medluz), p.cnxagua, TRIM(p.medagua)
    FROM (SELECT id_puesto, MIN(n) AS primero FROM tmp_emision GROUP BY id_puesto) e
    JOIN gen_puestos p ON p.id_puesto = e.id_puesto
   ORDER BY e.id_puesto
     FOR UPDATE;
  UPDATE tmp_emision_puestos t JOIN ope_recmens_puesto o ON o.id_puesto = t.id_puesto AND o.id_periodo = v_periodo
     SET t.hecho = 1;
  UPDATE tmp_emision e JOIN tmp_emision_puestos t ON t.id_puesto = e.id_puesto
     SET e.puesto = t.id_puesto, e.cnxelect = t.cnxelect, e.medluz = t.medluz, e.cnxagua = t.cnxagua,
         e.medagua = t.medagua, e.pasa = IF(t.hecho = 1 OR e.n > t.primero, 1, 0);
  -- The series, locked after the stalls, only when some stall is to be billed: whether it exists
  -- decides where the block stops.
  IF EXISTS (SELECT 1 FROM tmp_emision WHERE puesto IS NOT NULL AND pasa = 0) THEN
    SELECT serie INTO v_serie FROM gen_series_recibos WHERE id_serie = v_id_serie FOR UPDATE;
  END IF;
  -- The first stall refused; a block that begins with it writes nothing.
  SELECT MIN(n) INTO v_rechazo FROM tmp_emision WHERE puesto IS NULL OR (pasa = 0 AND v_serie IS NULL);
  IF v_rechazo = 1 THEN
    IF EXISTS (SELECT 1 FROM tmp_emision WHERE n = 1 AND puesto IS NULL) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El puesto no existe';
    END IF;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Serie de recibos desconocida';
  END IF;
  SELECT IFNULL(v_rechazo - 1, COUNT(*)) INTO v_hasta FROM tmp_emision;
  UPDATE tmp_emision SET pasa = 1 WHERE n > v_hasta;

  -- The readings not billed up to the period of the own meters, locked under their stalls and
  -- their mark read as locked (the readings' one rule, ope_tomar_lecturas); each stall bills its
  -- oldest, the first one inserted of its position (the key keeps one per position and service,
  -- IGNORE passes over the later ones).
  CALL ope_crear_tomas();
  INSERT INTO tmp_ope_tomas (servicio, id_registro, n)
  SELECT 'L', c.id_registro, e.n
    FROM tmp_emision e JOIN gen_consumo_electrico c ON c.id_puesto = e.puesto
   WHERE e.pasa = 0 AND e.cnxelect = 1 AND e.medluz = 'MP' AND c.id_periodo <= v_periodo AND c.id_detrec = '';
  INSERT INTO tmp_ope_tomas (servicio, id_registro, n)
  SELECT 'A', c.id_registro, e.n
    FROM tmp_emision e JOIN gen_consumo_agua c ON c.id_puesto = e.puesto
   WHERE e.pasa = 0 AND e.cnxagua = 1 AND e.medagua = 'MP' AND c.id_periodo <= v_periodo AND c.id_detrec = '';
  CALL ope_tomar_lecturas();
  INSERT IGNORE INTO tmp_emision_lecturas (n, servicio, id_registro, monto)
  SELECT t.n, 'L', c.id_registro, c.monto_facturar
    FROM tmp_ope_tomas t JOIN gen_consumo_electrico c ON c.id_registro = t.id_registro
   WHERE t.servicio = 'L' AND t.libre = 1
   ORDER BY t.n, c.id_periodo, c.id_registro;
  INSERT IGNORE INTO tmp_emision_lecturas (n, servicio, id_registro, monto)
  SELECT t.n, 'A', c.id_registro, c.monto_facturar
    FROM tmp_ope_tomas t JOIN gen_consumo_agua c ON c.id_registro = t.id_registro
   WHERE t.servicio = 'A' AND t.libre = 1
   ORDER BY t.n, c.id_periodo, c.id_registro;
  -- A line owes whole cents.
  UPDATE tmp_emision e JOIN tmp_emision_lecturas l ON l.n = e.n AND l.servicio = 'L'
     SET e.luz_id = l.id_registro, e.luz_monto = gen_centimos(l.monto);
  UPDATE tmp_emision e JOIN tmp_emision_lecturas l ON l.n = e.n AND l.servicio = 'A'
     SET e.agua_id = l.id_registro, e.agua_monto = gen_centimos(l.monto);

  -- Each stall's lines in their order (a concept the parameters do not name gives none), numbered
  -- across the block in the order sent (r, as inserted); then the orders, numbered likewise.
  INSERT INTO tmp_emision_lineas (n, orden, concepto, monto, lectura)
  SELECT x.n, x.orden, x.concepto, x.monto, x.lectura
    FROM (SELECT e.n, k.orden,
                 CASE k.orden
                   WHEN 1 THEN IF(e.tipo = 'S', c_aporte, NULL)
                   WHEN 2 THEN IF(e.tipo = 'S', c_asistencia, NULL)
                   WHEN 3 THEN c_mant
                   WHEN 4 THEN IF(e.cnxelect = 1, CASE e.medluz WHEN 'MP' THEN c_luz WHEN 'SM' THEN c_luz_fijo
                                                                WHEN 'ME' THEN c_luz END, NULL)
                   ELSE IF(e.cnxagua = 1, CASE e.medagua WHEN 'MP' THEN c_agua WHEN 'SM' THEN c_agua_fijo
                                                         WHEN 'ME' THEN c_agua END, NULL)
                 END AS concepto,
                 CASE k.orden
                   WHEN 1 THEN m_aporte
                   WHEN 2 THEN m_asistencia
                   WHEN 3 THEN m_mant
                   WHEN 4 THEN CASE e.medluz WHEN 'MP' THEN IFNULL(e.luz_monto, 0) WHEN 'SM' THEN m_luz_fijo ELSE 0 END
                   ELSE CASE e.medagua WHEN 'MP' THEN IFNULL(e.agua_monto, 0) WHEN 'SM' THEN m_agua_fijo ELSE 0 END
                 END AS monto,
                 CASE WHEN k.orden = 4 AND e.medluz = 'MP' AND e.luz_monto > 0 THEN e.luz_id
                      WHEN k.orden = 5 AND e.medagua = 'MP' AND e.agua_monto > 0 THEN e.agua_id
                      ELSE '' END AS lectura
            FROM tmp_emision e
            JOIN (SELECT 1 AS orden UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5) k
           WHERE e.pasa = 0) x
   WHERE x.concepto IS NOT NULL
   ORDER BY x.n, x.orden;
  INSERT INTO tmp_emision_ordenes (n, puesto, id_persona, numdni, ruc, total)
  SELECT e.n, e.puesto, e.id_persona, e.numdni, e.ruc, IFNULL(l.total, 0)
    FROM tmp_emision e
    LEFT JOIN (SELECT n, SUM(monto) AS total FROM tmp_emision_lineas GROUP BY n) l ON l.n = e.n
   WHERE e.pasa = 0
   ORDER BY e.n;
  SELECT COUNT(*) INTO v_ordenes FROM tmp_emision_ordenes;
  SELECT COUNT(*) INTO v_lineas FROM tmp_emision_lineas;

  IF v_ordenes > 0 THEN
    -- The series' numbers in one step, then the identifiers, one draw per code, in the order a
    -- single order draws them.
    CALL cja_numeros_serie(v_id_serie, v_ordenes, v_serie, v_correl);
    CALL gen_nuevos_indices('CJA04', v_ordenes, v_cab, v_pre_cab, v_ancho_cab);
    IF v_lineas > 0 THEN
      CALL gen_nuevos_indices('CJA05', v_lineas, v_det, v_pre_det, v_ancho_det);
    END IF;
    CALL gen_nuevos_indices('OPE04', v_ordenes, v_ctrl, v_pre_ctrl, v_ancho_ctrl);
    SET v_cab = v_cab - v_ordenes, v_det = v_det - v_lineas, v_ctrl = v_ctrl - v_ordenes;
    -- gen_formato_indice's form: its head taken once for the digit count of the first and of the
    -- last identifier of each draw (only a draw across two powers of ten calls the formatter for
    -- the rows between).
    SET h_cab1 = gen_formato_cabeza(v_pre_cab, v_ancho_cab, v_cab + 1),
        h_cab2 = gen_formato_cabeza(v_pre_cab, v_ancho_cab, v_cab + v_ordenes),
        h_ctrl1 = gen_formato_cabeza(v_pre_ctrl, v_ancho_ctrl, v_ctrl + 1),
        h_ctrl2 = gen_formato_cabeza(v_pre_ctrl, v_ancho_ctrl, v_ctrl + v_ordenes),
        h_det1 = gen_formato_cabeza(v_pre_det, v_ancho_det, v_det + 1),
        h_det2 = gen_formato_cabeza(v_pre_det, v_ancho_det, v_det + v_lineas);
    UPDATE tmp_emision_ordenes
       SET id_cab = CONCAT(CASE CHAR_LENGTH(v_cab + r) WHEN CHAR_LENGTH(v_cab + 1) THEN h_cab1
                             WHEN CHAR_LENGTH(v_cab + v_ordenes) THEN h_cab2
                             ELSE gen_formato_cabeza(v_pre_cab, v_ancho_cab, v_cab + r) END, v_cab + r),
           id_ctrl = CONCAT(CASE CHAR_LENGTH(v_ctrl + r) WHEN CHAR_LENGTH(v_ctrl + 1) THEN h_ctrl1
                              WHEN CHAR_LENGTH(v_ctrl + v_ordenes) THEN h_ctrl2
                              ELSE gen_formato_cabeza(v_pre_ctrl, v_ancho_ctrl, v_ctrl + r) END, v_ctrl + r),
           correlativo = LPAD(v_correl + r, 8, '0');
    UPDATE tmp_emision_lineas
       SET id_det = CONCAT(CASE CHAR_LENGTH(v_det + r) WHEN CHAR_LENGTH(v_det + 1) THEN h_det1
                             WHEN CHAR_LENGTH(v_det + v_lineas) THEN h_det2
                             ELSE gen_formato_cabeza(v_pre_det, v_ancho_det, v_det + r) END, v_det + r);

    INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,
                                numdni, ruc, monto, saldo)
    SELECT id_cab, 'I', v_id_serie, v_serie, correlativo, p_fecemision, id_persona, numdni, ruc, total, total
      FROM tmp_emision_ordenes ORDER BY r;
    INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                                id_user_emite)
    SELECT l.id_det, o.id_cab, l.concepto, l.monto, l.monto, '', v_periodo, v_usuario
      FROM tmp_emision_lineas l JOIN tmp_emision_ordenes o ON o.n = l.n ORDER BY l.r;
    -- Driven from the lines, each finding its reading by key.
    UPDATE tmp_emision_lineas l STRAIGHT_JOIN tmp_ope_tomas t
        ON t.servicio = IF(l.orden = 4, 'L', 'A') AND t.id_registro = l.lectura
       SET t.id_det = l.id_det
     WHERE l.lectura <> '' AND l.orden IN (4, 5);
    CALL ope_marcar_lecturas();
    INSERT INTO ope_recmens_puesto (id_registro, id_periodo, id_persona, id_puesto, id_recibo)
    SELECT id_ctrl, v_periodo, id_persona, puesto, id_cab FROM tmp_emision_ordenes ORDER BY r;
  END IF;
  COMMIT;
  SELECT IFNULL(o.id_cab, '') AS id_registro, IF(o.n IS NULL, '', v_serie) AS serie, IFNULL(o.correlativo, '') AS correlativo,
         IFNULL(o.total, 0) AS monto, e.n, e.puesto AS id_puesto
    FROM tmp_emision e LEFT JOIN tmp_emision_ordenes o ON o.n = e.n
   WHERE e.n <= v_hasta ORDER BY e.n;
  DROP TEMPORARY TABLE tmp_emision, tmp_emision_puestos, tmp_emision_lecturas, tmp_emision_lineas, tmp_emision_ordenes,
                       tmp_ope_tomas;
END $$

-- ---------------------------------------------------------------- one-off debt loads

-- The staging rows not loaded yet: dethumo by row, deudas_socio as its keys (person, period).
DROP PROCEDURE IF EXISTS cja_dethumo_pendientes $$
CREATE PROCEDURE cja_dethumo_pendientes()
BEGIN
  SELECT id_fila, TRIM(id_socio) AS id_socio FROM dethumo WHERE id_recibo = '' ORDER BY id_fila;
END $$

DROP PROCEDURE IF EXISTS cja_deudas_socio_pendientes $$
CREATE PROCEDURE cja_deudas_socio_pendientes()
BEGIN
  SELECT DISTINCT LEFT(TRIM(id_socio), 8) AS id_socio, LEFT(TRIM(id_periodo), 6) AS id_periodo
    FROM deudas_socio WHERE id_recibo = ''
   ORDER BY id_socio, id_periodo;
END $$

-- One staging row of dethumo as one order of one 200.00 line (period 202109, emitted 27/09/2021,
-- series S01 "ORCB", concept 0026, issued by US002), the row marked with the order in the same
-- transaction; a row already marked is passed over.
DROP PROCEDURE IF EXISTS cja_cargar_deuda_inquilino $$
CREATE PROCEDURE cja_cargar_deuda_inquilino(IN p_id_fila INT)
BEGIN
  DECLARE v_socio VARCHAR(8);
  DECLARE v_puesto VARCHAR(5);
  DECLARE v_serie VARCHAR(4);
  DECLARE v_correl INT;
  DECLARE v_cab, v_det VARCHAR(30);
  DECLARE v_fila INT;
  DECLARE v_fecha DATE DEFAULT DATE '2021-09-27';
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fila = NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  START TRANSACTION;
  SELECT id_fila, TRIM(id_socio), IFNULL(TRIM(id_puesto), '') INTO v_fila, v_socio, v_puesto
    FROM dethumo WHERE id_fila = p_id_fila AND id_recibo = '' FOR UPDATE;
  IF v_fila IS NULL THEN
    COMMIT;
    SELECT '' AS id_registro;
  ELSE
    CALL cja_siguiente_numero_serie('S01', v_serie, v_correl);
    CALL gen_nuevo_indice('CJA04', v_cab);
    INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,
                                ruc, id_periodo, monto, saldo, idpuesto, glosa)
      SELECT v_cab, 'I', 'S01', 'ORCB', LPAD(v_correl, 8, '0'), v_fecha, IFNULL(p.id_persona, ''), IFNULL(p.numdni, ''),
             IFNULL(p.numruc, ''), '202109', 200, 200, v_puesto, 'GENERACION AUTOMATICA POR SISTEMA'
        FROM (SELECT 1) uno LEFT JOIN gen_personas p ON p.id_persona = v_socio;
    CALL gen_nuevo_indice('CJA05', v_det);
    INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite,
                                id_concep_dscto, fecha)
      VALUES (v_det, v_cab, '0026', 200, 200, '202109', 'US002', ' ', v_fecha);
    UPDATE dethumo SET id_recibo = v_cab WHERE id_fila = v_fila;
    COMMIT;
    SELECT v_cab AS id_registro;
  END IF;
END $$

-- One key (person, period) of deudas_socio as one order dated the 27th of the period's month: a
-- line per staging row in concept order, the header's stall the person's first active link; a
-- line of concept 0009 (0010) names the stall's electricity (water) reading of the period when
-- exactly one exists and it is not billed yet (the readings' one rule: the stall and the reading
-- locked, the reading stamped with the line). Lines in whole cents. The rows are marked with the
-- order in the same transaction; rows already marked are never loaded again.
DROP PROCEDURE IF EXISTS cja_cargar_deudas_socio $$
CREATE PROCEDURE cja_cargar_deudas_socio(IN p_id_socio VARCHAR(12), IN p_id_periodo VARCHAR(10))
BEGIN
  DECLARE v_socio VARCHAR(8) DEFAULT TRIM(p_id_socio);
  DECLARE v_periodo VARCHAR(6) DEFAULT TRIM(p_id_periodo);
  DECLARE v_puesto VARCHAR(5) DEFAULT '';
  DECLARE v_luz, v_agua VARCHAR(10) DEFAULT '';
  DECLARE v_lineas INT;
  DECLARE v_total DECIMAL(16,6);
  DECLARE v_fecha DATE;
  DECLARE v_serie VARCHAR(4);
  DECLARE v_correl INT;
  DECLARE v_cab VARCHAR(30);
  DECLARE v_ultimo BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS tmp_ope_puestos, tmp_ope_tomas;
    RESIGNAL;
  END;

  SET v_fecha = STR_TO_DATE(CONCAT(v_periodo, '27'), '%Y%m%d');
  IF v_fecha IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Periodo no válido';
  END IF;
  START TRANSACTION;
  SELECT COUNT(*), IFNULL(SUM(gen_centimos(monto)), 0) INTO v_lineas, v_total FROM deudas_socio
   WHERE id_recibo = '' AND TRIM(id_socio) = v_socio AND TRIM(id_periodo) = v_periodo FOR UPDATE;
  IF v_lineas = 0 THEN
    COMMIT;
    SELECT '' AS id_registro;
  ELSE
    SET v_puesto = IFNULL((SELECT TRIM(id_puesto) FROM gen_socio_puesto WHERE estado = 1 AND id_socio = v_socio
                            ORDER BY id_registro LIMIT 1), '');
    IF v_puesto <> '' THEN
      IF (SELECT COUNT(*) FROM gen_consumo_electrico WHERE id_puesto = v_puesto AND id_periodo = v_periodo) = 1 THEN
        SET v_luz = (SELECT id_registro FROM gen_consumo_electrico WHERE id_puesto = v_puesto AND id_periodo = v_periodo);
      END IF;
      IF (SELECT COUNT(*) FROM gen_consumo_agua WHERE id_puesto = v_puesto AND id_periodo = v_periodo) = 1 THEN
        SET v_agua = (SELECT id_registro FROM gen_consumo_agua WHERE id_puesto = v_puesto AND id_periodo = v_periodo);
      END IF;
    END IF;
    -- Only a reading still unbilled under its lock is named.
    DROP TEMPORARY TABLE IF EXISTS tmp_ope_puestos;
    CREATE TEMPORARY TABLE tmp_ope_puestos (id_puesto VARCHAR(5) NOT NULL PRIMARY KEY) ENGINE=InnoDB;
    CALL ope_crear_tomas();
    IF v_luz <> '' OR v_agua <> '' THEN
      INSERT INTO tmp_ope_puestos VALUES (v_puesto);
      INSERT INTO tmp_ope_tomas (servicio, id_registro) SELECT 'L', v_luz FROM DUAL WHERE v_luz <> '';
      INSERT INTO tmp_ope_tomas (servicio, id_registro) SELECT 'A', v_agua FROM DUAL WHERE v_agua <> '';
      CALL ope_bloquear_puestos();
      CALL ope_tomar_lecturas();
      IF NOT EXISTS (SELECT 1 FROM tmp_ope_tomas WHERE servicio = 'L' AND libre = 1) THEN SET v_luz = ''; END IF;
      IF NOT EXISTS (SELECT 1 FROM tmp_ope_tomas WHERE servicio = 'A' AND libre = 1) THEN SET v_agua = ''; END IF;
    END IF;
    CALL cja_siguiente_numero_serie('S01', v_serie, v_correl);
    CALL gen_nuevo_indice('CJA04', v_cab);
    INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,
                                ruc, id_periodo, monto, saldo, idpuesto, glosa)
      SELECT v_cab, 'I', 'S01', 'ORCB', LPAD(v_correl, 8, '0'), v_fecha, IFNULL(p.id_persona, ''), IFNULL(p.numdni, ''),
             IFNULL(p.numruc, ''), v_periodo, v_total, v_total, v_puesto,
             'ORDEN DE COBRO GENERADO POR SISTEMA AUTOMATICAMENTE'
        FROM (SELECT 1) uno LEFT JOIN gen_personas p ON p.id_persona = v_socio;
    CALL gen_nuevos_indices('CJA05', v_lineas, v_ultimo, v_prefijo, v_ancho);
    CREATE OR REPLACE TEMPORARY TABLE tmp_deudas_lineas ENGINE=MEMORY AS
      SELECT id_fila, LEFT(TRIM(id_concepto), 4) AS id_concepto, gen_centimos(monto) AS monto,
             gen_formato_indice(v_prefijo, v_ancho,
                                v_ultimo - v_lineas + ROW_NUMBER() OVER (ORDER BY TRIM(id_concepto), id_fila)) AS id_det
        FROM deudas_socio
       WHERE id_recibo = '' AND TRIM(id_socio) = v_socio AND TRIM(id_periodo) = v_periodo;
    INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite,
                                id_medluz, id_medagua, fecha)
      SELECT id_det, v_cab, id_concepto, monto, monto, v_periodo, 'US002',
             IF(id_concepto = '0009', v_luz, ''), IF(id_concepto = '0010', v_agua, ''), v_fecha
        FROM tmp_deudas_lineas ORDER BY id_det;
    UPDATE deudas_socio d JOIN tmp_deudas_lineas t ON t.id_fila = d.id_fila SET d.id_recibo = v_cab;
    DROP TEMPORARY TABLE tmp_deudas_lineas;
    CALL cja_lineas_de_lecturas();
    CALL ope_marcar_lecturas();
    COMMIT;
    DROP TEMPORARY TABLE IF EXISTS tmp_ope_puestos, tmp_ope_tomas;
    SELECT v_cab AS id_registro;
  END IF;
END $$

-- ---------------------------------------------------------------- debt and collection queries
--
-- A line's period is its own, else its order's, else the month of the order's issue; a line is
-- open as of a period when it is an income line with a balance above 0 whose period is not after
-- it. A person is "S" while a member, "I" otherwise.

-- The concept group of a debt line, one grouping for the consolidated debt board and the period
-- boards, the detailed debt print's table (billing's columnas_concepto.h, tabla_deuda_detallada)
-- followed by rent: the first parameter in the order cja12, cja09, cja13, cja05, cja10, cja06,
-- cja11, cja15, cja14, cja17, cja04 that names a line's trimmed concept takes it. Groups: 1
-- maintenance, 2 contribution, 3 social assistance, 4 electricity, 5 water, 6 cable, 7 table
-- rental, 8 fines (cja17 alone), 9 rent. A concept no parameter names is in no group.
CREATE OR REPLACE VIEW cja_grupo_concepto_deuda AS
  SELECT g.id_concepto, g.grupo
    FROM (SELECT TRIM(p.valor_parametro) AS id_concepto, t.grupo,
                 ROW_NUMBER() OVER (PARTITION BY TRIM(p.valor_parametro) ORDER BY t.orden) AS n
            FROM (SELECT 'CJA12' AS id_parametro, 1 AS orden, 1 AS grupo UNION ALL SELECT 'CJA09', 2, 2
                  UNION ALL SELECT 'CJA13', 3, 3 UNION ALL SELECT 'CJA05', 4, 4 UNION ALL SELECT 'CJA10', 5, 4
                  UNION ALL SELECT 'CJA06', 6, 5 UNION ALL SELECT 'CJA11', 7, 5 UNION ALL SELECT 'CJA15', 8, 6
                  UNION ALL SELECT 'CJA14', 9, 7 UNION ALL SELECT 'CJA17', 10, 8 UNION ALL SELECT 'CJA04', 11, 9) t
            JOIN prg_parametros p ON p.id_parametro = t.id_parametro
           WHERE TRIM(p.valor_parametro) <> '') g
   WHERE g.n = 1 $$

-- Each person's open balances per group (g1 .. g9, the groups above) into tmp_saldos_grupo, for
-- the caller to read and drop: the income lines of the period (p_acumulado 0) or of a period up
-- to it (1) whose balance is above 0, or also 0 with p_con_saldadas 1 (a person whose lines of the
-- period are all paid still gets a row, of zeros; so does one whose lines are in no group).
DROP PROCEDURE IF EXISTS cja_saldos_grupo_deuda $$
CREATE PROCEDURE cja_saldos_grupo_deuda(IN p_id_periodo VARCHAR(6), IN p_acumulado INT, IN p_con_saldadas INT)
BEGIN
  DROP TEMPORARY TABLE IF EXISTS tmp_saldos_grupo;
  CREATE TEMPORARY TABLE tmp_saldos_grupo AS
  SELECT l.id_persona,
         CAST(SUM(IF(l.grupo = 1, l.saldo, 0)) AS DECIMAL(12,2)) AS g1,
         CAST(SUM(IF(l.grupo = 2, l.saldo, 0)) AS DECIMAL(12,2)) AS g2,
         CAST(SUM(IF(l.grupo = 3, l.saldo, 0)) AS DECIMAL(12,2)) AS g3,
         CAST(SUM(IF(l.grupo = 4, l.saldo, 0)) AS DECIMAL(12,2)) AS g4,
         CAST(SUM(IF(l.grupo = 5, l.saldo, 0)) AS DECIMAL(12,2)) AS g5,
         CAST(SUM(IF(l.grupo = 6, l.saldo, 0)) AS DECIMAL(12,2)) AS g6,
         CAST(SUM(IF(l.grupo = 7, l.saldo, 0)) AS DECIMAL(12,2)) AS g7,
         CAST(SUM(IF(l.grupo = 8, l.saldo, 0)) AS DECIMAL(12,2)) AS g8,
         CAST(SUM(IF(l.grupo = 9, l.saldo, 0)) AS DECIMAL(12,2)) AS g9
    FROM (SELECT c.id_persona, d.saldo, g.grupo,
                 IF(d.id_periodo <> '', d.id_periodo,
                    IF(c.id_periodo <> '', c.id_periodo, DATE_FORMAT(c.fecemision, '%Y%m'))) AS id_periodo
            FROM cja_recibo_det d
            JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
            LEFT JOIN cja_grupo_concepto_deuda g ON g.id_concepto = TRIM(d.id_concepto)
           WHERE c.tipo_recibo = 'I' AND (d.saldo > 0 OR (p_con_saldadas = 1 AND d.saldo = 0))) l
   WHERE IF(p_acumulado = 1, l.id_periodo <= TRIM(p_id_periodo), l.id_periodo = TRIM(p_id_periodo))
   GROUP BY l.id_persona;
END $$

-- The consolidated debt board: a person's total here (groups 1 to 8) equals the sum of that
-- person's detailed rows of the period.
DROP PROCEDURE IF EXISTS cja_deudas_pendientes_x_periodo $$
CREATE PROCEDURE cja_deudas_pendientes_x_periodo(IN p_id_periodo VARCHAR(6))
BEGIN
  CALL cja_saldos_grupo_deuda(p_id_periodo, 1, 0);
  SELECT x.id_persona, gen_apenom(r.apepat, r.apemat, r.nombres) AS apenom,
         x.g1 AS mantenim, x.g2 AS aporta, x.g3 AS asistsocial, x.g4 AS conselect, x.g5 AS consagua, x.g6 AS cable,
         x.g7 AS alqmesas, x.g8 AS multas
    FROM tmp_saldos_grupo x
    LEFT JOIN gen_personas r ON r.id_persona = x.id_persona
   ORDER BY apenom, x.id_persona;
  DROP TEMPORARY TABLE IF EXISTS tmp_saldos_grupo;
END $$

DROP PROCEDURE IF EXISTS cja_detalle_deuda_socios_al_periodo $$
CREATE PROCEDURE cja_detalle_deuda_socios_al_periodo(IN p_id_periodo VARCHAR(6))
BEGIN
  SELECT x.id_persona, gen_apenom(r.apepat, r.apemat, r.nombres) AS apenom, x.id_periodo,
         IFNULL(pe.nomperiodo, '') AS nomperiodo, x.id_concepto, x.saldo
    FROM (SELECT c.id_persona, d.id_registro, d.id_concepto, CAST(d.saldo AS DECIMAL(12,2)) AS saldo,
                 IF(d.id_periodo <> '', d.id_periodo,
                    IF(c.id_periodo <> '', c.id_periodo, DATE_FORMAT(c.fecemision, '%Y%m'))) AS id_periodo
            FROM cja_recibo_det d
            JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
           WHERE c.tipo_recibo = 'I' AND d.saldo > 0) x
    LEFT JOIN gen_personas r ON r.id_persona = x.id_persona
    LEFT JOIN prg_periodo pe ON pe.id_periodo = x.id_periodo
   WHERE x.id_periodo <= TRIM(p_id_periodo)
   ORDER BY apenom, x.id_persona, x.id_periodo, x.id_concepto, x.id_registro;
END $$

-- Every line of the person's income orders, oldest period first: the readings billed on it (the
-- newer link from the line, the older one from the reading), and the date it was paid (the date
-- of the movement it names, else of the newest valid issued document that paid it; null while a
-- balance is left).
DROP PROCEDURE IF EXISTS cja_control_pagos_x_periodo_persona $$
CREATE PROCEDURE cja_control_pagos_x_periodo_persona(IN p_id_persona VARCHAR(8))
BEGIN
  SELECT d.id_periodo, IFNULL(pe.nomperiodo, '') AS nomperiodo, d.id_concepto,
         CAST(d.monto AS DECIMAL(12,2)) AS monto, CAST(d.saldo AS DECIMAL(12,2)) AS saldo,
         CONCAT(c.serie, '-', c.correlativo) AS sernum_rec,
         IF(d.saldo > 0, NULL,
            COALESCE(f.fecmov, (SELECT MAX(e.fecmovcj) FROM ctb_docemitidos_det e
                                 WHERE e.id_detorden = d.id_registro AND e.estado = 1))) AS feccobro,
         COALESCE(le.med_anterior, lo.med_anterior) AS medini_elec, COALESCE(le.medida, lo.medida) AS medfin_elec,
         COALESCE(ae.med_anterior, ao.med_anterior) AS medini_agua, COALESCE(ae.medida, ao.medida) AS medfin_agua,
         d.id_registro, d.id_cabecera
    FROM cja_recibo_det d
    JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN prg_periodo pe ON pe.id_periodo = d.id_periodo
    LEFT JOIN cja_fondoopera_det f ON f.id_registro = d.id_regmovcaja AND d.id_regmovcaja <> ''
    LEFT JOIN gen_consumo_electrico le ON le.id_registro = d.id_medluz AND d.id_medluz <> ''
    LEFT JOIN gen_consumo_electrico lo ON lo.id_puesto = c.idpuesto AND lo.id_periodo = d.id_periodo
                                      AND lo.id_detrec = d.id_registro
    LEFT JOIN gen_consumo_agua ae ON ae.id_registro = d.id_medagua AND d.id_medagua <> ''
    LEFT JOIN gen_consumo_agua ao ON ao.id_puesto = c.idpuesto AND ao.id_periodo = d.id_periodo
                                 AND ao.id_detrec = d.id_registro
   WHERE c.id_persona = TRIM(p_id_persona) AND c.tipo_recibo = 'I'
   ORDER BY d.id_periodo, c.fecemision, d.id_cabecera, d.id_registro;
END $$

-- The period boards: one row per member (tenant) with a line of the period (plain) or of a period
-- up to it (_acum), the open balances per concept group (cja_grupo_concepto_deuda, the grouping of
-- the debt prints), then the row's total: the sum of the board's own columns, so that a member's
-- equals the detailed debt print's total of the same lines. desc_puesto names the stalls the
-- person holds now.
DROP PROCEDURE IF EXISTS cja_cuadro_periodo $$
CREATE PROCEDURE cja_cuadro_periodo(IN p_id_periodo VARCHAR(6), IN p_socios INT, IN p_acumulado INT)
BEGIN
  CALL cja_saldos_grupo_deuda(p_id_periodo, p_acumulado, 1);
  DROP TEMPORARY TABLE IF EXISTS tmp_cuadro;
  CREATE TEMPORARY TABLE tmp_cuadro AS
  SELECT x.id_persona AS id_socio, gen_apenom(r.apepat, r.apemat, r.nombres) AS apenom,
         IFNULL(pu.desc_puesto, '') AS desc_puesto,
         x.g1 AS mantenimiento, x.g2 AS aprotacion, x.g3 AS asistencia, x.g9 AS alquiler, x.g4 AS cons_elect,
         x.g5 AS cons_agua, x.g6 AS cable, x.g7 AS alqmesas, x.g8 AS multas,
         x.g1 + x.g2 + x.g3 + x.g4 + x.g5 + x.g6 + x.g7 + x.g8 AS total_socio, x.g9 + x.g4 + x.g5 + x.g7 AS total_inquilino
    FROM tmp_saldos_grupo x
    JOIN gen_personas r ON r.id_persona = x.id_persona
    LEFT JOIN (SELECT s.id_socio, GROUP_CONCAT(p.codinterno ORDER BY p.codinterno SEPARATOR ', ') AS desc_puesto
                 FROM gen_vinculo_actual s JOIN gen_puestos p ON p.id_puesto = s.id_puesto
                GROUP BY s.id_socio) pu ON pu.id_socio = x.id_persona
   WHERE IF(p_socios = 1, r.socio = 1, r.socio <> 1 AND r.inquilino = 1);
  IF p_socios = 1 THEN
    SELECT id_socio, apenom, desc_puesto, mantenimiento, aprotacion, asistencia, cons_elect, cons_agua, cable,
           alqmesas, multas, total_socio AS total
      FROM tmp_cuadro ORDER BY apenom, id_socio;
  ELSE
    SELECT id_socio, apenom, desc_puesto, alquiler, cons_elect, cons_agua, alqmesas, total_inquilino AS total
      FROM tmp_cuadro ORDER BY apenom, id_socio;
  END IF;
  DROP TEMPORARY TABLE IF EXISTS tmp_cuadro, tmp_saldos_grupo;
END $$

DROP PROCEDURE IF EXISTS rpt_Cuadro_socio_periodo $$
CREATE PROCEDURE rpt_Cuadro_socio_periodo(IN p_id_periodo VARCHAR(6))
BEGIN
  CALL cja_cuadro_periodo(p_id_periodo, 1, 0);
END $$

DROP PROCEDURE IF EXISTS rpt_cuadro_socio_periodo_acum $$
CREATE PROCEDURE rpt_cuadro_socio_periodo_acum(IN p_id_periodo VARCHAR(6))
BEGIN
  CALL cja_cuadro_periodo(p_id_periodo, 1, 1);
END $$

DROP PROCEDURE IF EXISTS rpt_cuadro_inquilino_periodo $$
CREATE PROCEDURE rpt_cuadro_inquilino_periodo(IN p_id_periodo VARCHAR(6))
BEGIN
  CALL cja_cuadro_periodo(p_id_periodo, 0, 0);
END $$

DROP PROCEDURE IF EXISTS rpt_cuadro_inquilino_periodo_acum $$
CREATE PROCEDURE rpt_cuadro_inquilino_periodo_acum(IN p_id_periodo VARCHAR(6))
BEGIN
  CALL cja_cuadro_periodo(p_id_periodo, 0, 1);
END $$

-- Every income order line with the person's name and kind and the concept's long description.
DROP PROCEDURE IF EXISTS cja_montos_x_cobrar $$
CREATE PROCEDURE cja_montos_x_cobrar()
BEGIN
  SELECT c.id_persona, IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), '') AS nompersona,
         IF(r.socio = 1, 'S', 'I') AS tipo_persona, d.id_periodo, IFNULL(pe.nomperiodo, '') AS nomperiodo,
         IFNULL(k.desc_larga, '') AS desc_concepto,
         CAST(d.monto AS DECIMAL(12,2)) AS monto, CAST(d.saldo AS DECIMAL(12,2)) AS saldo
    FROM cja_recibo_det d
    JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN gen_personas r ON r.id_persona = c.id_persona
    LEFT JOIN prg_periodo pe ON pe.id_periodo = d.id_periodo
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
   WHERE c.tipo_recibo = 'I'
   ORDER BY nompersona, c.id_persona, d.id_periodo, d.id_registro;
END $$

-- Every open income line; a line without a period of its own gives null period and name.
DROP PROCEDURE IF EXISTS cja_datos_deudas_periodo $$
CREATE PROCEDURE cja_datos_deudas_periodo()
BEGIN
  SELECT c.id_persona, IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), '') AS apenom,
         IF(r.socio = 1, 'S', 'I') AS tipo_persona, NULLIF(d.id_periodo, '') AS id_periodo,
         IF(d.id_periodo = '', NULL, IFNULL(pe.nomperiodo, '')) AS nomperiodo, d.id_concepto,
         CAST(d.saldo AS DECIMAL(12,2)) AS saldo
    FROM cja_recibo_det d
    JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN gen_personas r ON r.id_persona = c.id_persona
    LEFT JOIN prg_periodo pe ON pe.id_periodo = d.id_periodo
   WHERE c.tipo_recibo = 'I' AND d.saldo > 0
   ORDER BY apenom, c.id_persona, d.id_periodo, d.id_registro;
END $$

-- The stalls whose monthly order of a period after the current one is already settled.
DROP PROCEDURE IF EXISTS gen_puesto_pago_adelatado $$
CREATE PROCEDURE gen_puesto_pago_adelatado()
BEGIN
  SELECT m.id_puesto, IFNULL(p.codinterno, '') AS codinterno, m.id_persona,
         IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), '') AS apenom, m.id_periodo,
         IFNULL(pe.nomperiodo, '') AS nomperiodo, m.id_recibo
    FROM ope_recmens_puesto m
    JOIN cja_recibo_cab c ON c.id_registro = m.id_recibo
    LEFT JOIN gen_puestos p ON p.id_puesto = m.id_puesto
    LEFT JOIN gen_personas r ON r.id_persona = m.id_persona
    LEFT JOIN prg_periodo pe ON pe.id_periodo = m.id_periodo
   WHERE m.id_periodo > DATE_FORMAT(CURDATE(), '%Y%m') AND c.saldo <= 0
   ORDER BY p.codinterno, m.id_puesto, m.id_periodo;
END $$

-- The stalls a person holds through an active link, the oldest assignment first.
DROP PROCEDURE IF EXISTS obtener_puesto_socio $$
CREATE PROCEDURE obtener_puesto_socio(IN p_id_persona VARCHAR(8))
BEGIN
  SELECT s.id_puesto, IFNULL(p.codinterno, '') AS codinterno, s.tipo, s.fec_asigna
    FROM gen_socio_puesto s
    LEFT JOIN gen_puestos p ON p.id_puesto = s.id_puesto
   WHERE s.id_socio = TRIM(p_id_persona) AND s.estado = 1
   ORDER BY s.fec_asigna, s.id_registro;
END $$

-- ---------------------------------------------------------------- payments at the cash desk

-- One payment of lines of one order, in one transaction: the order and its lines locked, each
-- chosen line still the order's and holding what is collected on it (a line owing money: more
-- than 0.00 and at most its balance; a negative line, a discount or a rounding: its whole
-- balance), else everything is refused. Every open negative line of the order goes with the
-- payment at its balance, chosen or not, so no header is left below zero. The amount to collect
-- must be the net of the lines settled, above zero, and the change the received amount less it,
-- all in whole cents. One CJA09 id for the payment; per line, chosen lines first in the order
-- given, a fund movement (CJA06, "I", the amount with its sign, the line's concept, the line, the
-- date, the CJA09 id), the line's balance lowered by the amount and its id_regmovcaja set to that
-- movement, in the user's open session of the fund (cja_sesion_del_usuario, else refused); the
-- header lowered by the net and the fund raised by it (relative updates); one
-- payment row (CJA07) with the net, the received amount and the change. Lines as JSON
-- [{"linea": id, "monto": amount}]. Answers `id_cabmov`.
-- Locks in the money paths' order (docs/datos.md): header, its lines, the fund, its open session,
-- then the counters.
DROP PROCEDURE IF EXISTS cja_pagar_lineas $$
CREATE PROCEDURE cja_pagar_lineas(IN p_id_orden VARCHAR(10), IN p_lineas LONGTEXT, IN p_id_fondo VARCHAR(3),
                                  IN p_fecha DATE, IN p_por_cobrar DECIMAL(16,6), IN p_recibido DECIMAL(16,6),
                                  IN p_vuelto DECIMAL(16,6), IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_cabmov, v_pago VARCHAR(30);
  DECLARE v_n, v_elegidas, v_distintas, v_tomadas INT DEFAULT 0;
  DECLARE v_total DECIMAL(16,6) DEFAULT 0;
  DECLARE v_ultimo BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho INT;
  DECLARE v_orden VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_orden, ''));
  DECLARE v_fondo VARCHAR(3) DEFAULT TRIM(IFNULL(p_id_fondo, ''));
  DECLARE v_tomada VARCHAR(200) DEFAULT
    'Una línea del recibo ya no tiene el saldo a cobrar: fue pagada o modificada después de cargarla; vuelva a cargar el recibo';
  DECLARE v_control VARCHAR(10);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS tmp_pago_lineas;
    RESIGNAL;
  END;

  DROP TEMPORARY TABLE IF EXISTS tmp_pago_lineas;
  CREATE TEMPORARY TABLE tmp_pago_lineas (n INT PRIMARY KEY, linea VARCHAR(10), monto DECIMAL(16,6),
                                          concepto VARCHAR(4), movimiento VARCHAR(30)) ENGINE=MEMORY;
  INSERT INTO tmp_pago_lineas (n, linea, monto)
    SELECT j.n, TRIM(j.linea), j.monto
      FROM JSON_TABLE(IFNULL(NULLIF(p_lineas, ''), '[]'), '$[*]' COLUMNS (n FOR ORDINALITY,
                      linea VARCHAR(10) PATH '$.linea', monto DECIMAL(16,6) PATH '$.monto')) j;
  SELECT COUNT(*), COUNT(DISTINCT linea) INTO v_elegidas, v_distintas FROM tmp_pago_lineas;
  IF v_elegidas = 0 OR v_distintas <> v_elegidas OR EXISTS (SELECT 1 FROM tmp_pago_lineas WHERE linea IS NULL OR monto IS NULL OR monto = 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione las líneas a pagar';
  END IF;
  -- Cash is counted in cents: a fraction would leave the fund off the money in the drawer.
  IF p_por_cobrar <> ROUND(p_por_cobrar, 2) OR p_recibido <> ROUND(p_recibido, 2) OR p_vuelto <> ROUND(p_vuelto, 2)
     OR EXISTS (SELECT 1 FROM tmp_pago_lineas WHERE monto <> ROUND(monto, 2)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Los montos del pago deben estar en céntimos enteros (dos decimales)';
  END IF;
  IF p_recibido < p_por_cobrar THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El monto recibido no puede ser menor al monto a cobrar';
  END IF;
  IF p_vuelto <> p_recibido - p_por_cobrar THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El vuelto no es el monto recibido menos el monto a cobrar';
  END IF;

  -- An unknown or inactive fund is refused before anything is locked (a plain read of the fund
  -- inside the transaction would hold a shared lock on it, see cja_sesion_del_usuario).
  IF NOT EXISTS (SELECT 1 FROM cja_fondoopera_cab WHERE id_fondo = v_fondo AND estado = 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione Fondo de Operaciones';
  END IF;
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  SELECT COUNT(*) INTO v_tomadas FROM cja_recibo_cab WHERE id_registro = v_orden AND tipo_recibo = 'I' FOR UPDATE;
  IF v_tomadas = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El recibo no existe';
  END IF;
  -- The lines as they are now, locked: each chosen one the order's and still owing what is
  -- collected on it.
  SELECT COUNT(*) INTO v_tomadas FROM cja_recibo_det WHERE id_cabecera = v_orden FOR UPDATE;
  -- The fund's open session before the fund itself.
  CALL cja_sesion_del_usuario(v_fondo, p_id_usuario, v_control);
  SELECT COUNT(*) INTO v_tomadas FROM cja_fondoopera_cab WHERE id_fondo = v_fondo AND estado = 1 FOR UPDATE;
  IF v_tomadas = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione Fondo de Operaciones';
  END IF;
  UPDATE tmp_pago_lineas t JOIN cja_recibo_det l ON l.id_registro = t.linea AND l.id_cabecera = v_orden
     SET t.concepto = l.id_concepto
   WHERE (l.saldo > 0 AND t.monto > 0 AND t.monto <= l.saldo) OR (l.saldo < 0 AND t.monto = l.saldo);
  SELECT COUNT(*) INTO v_tomadas FROM tmp_pago_lineas WHERE concepto IS NOT NULL;
  IF v_tomadas <> v_elegidas THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_tomada;
  END IF;
  -- The order's other negative lines go along at their balance.
  INSERT INTO tmp_pago_lineas (n, linea, monto, concepto)
    SELECT v_elegidas + ROW_NUMBER() OVER (ORDER BY d.id_registro), d.id_registro, d.saldo, d.id_concepto
      FROM cja_recibo_det d
     WHERE d.id_cabecera = v_orden AND d.saldo < 0
       AND NOT EXISTS (SELECT 1 FROM tmp_pago_lineas t WHERE t.linea = d.id_registro);
  SELECT COUNT(*), IFNULL(SUM(monto), 0) INTO v_n, v_total FROM tmp_pago_lineas;
  IF v_total <= 0 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Los descuentos y redondeos del recibo cubren las líneas elegidas: elija más líneas a pagar';
  END IF;
  IF p_por_cobrar <> v_total THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'El monto a cobrar no es el neto de las líneas que se pagan (con sus descuentos y redondeos); vuelva a cargar el recibo';
  END IF;

  CALL gen_nuevos_indices('CJA06', v_n, v_ultimo, v_prefijo, v_ancho);
  CALL gen_nuevo_indice('CJA07', v_pago);
  CALL gen_nuevo_indice('CJA09', v_cabmov);
  UPDATE tmp_pago_lineas SET movimiento = gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_n + n);
  INSERT INTO cja_fondoopera_det (id_registro, id_fondocab, tipo_movim, monto, id_concepto, id_detrecibo, fecmov, id_cabmov,
                                  id_control)
    SELECT movimiento, v_fondo, 'I', monto, concepto, linea, p_fecha, v_cabmov, v_control FROM tmp_pago_lineas ORDER BY n;
  UPDATE cja_recibo_det d JOIN tmp_pago_lineas t ON t.linea = d.id_registro
     SET d.saldo = d.saldo - t.monto, d.id_regmovcaja = t.movimiento
   WHERE d.id_cabecera = v_orden AND ((d.saldo > 0 AND t.monto <= d.saldo) OR (d.saldo < 0 AND t.monto = d.saldo));
  IF ROW_COUNT() <> v_n THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_tomada;
  END IF;
  UPDATE cja_recibo_cab SET saldo = saldo - v_total WHERE id_registro = v_orden;
  UPDATE cja_fondoopera_cab SET saldo_actual = saldo_actual + v_total WHERE id_fondo = v_fondo;
  INSERT INTO cja_recibo_pago (id_registro, id_recibo, monto_actual, monto_recbido, monto_vuelto, id_user_rec, id_cabmov)
    VALUES (v_pago, v_orden, v_total, p_recibido, p_vuelto, TRIM(IFNULL(p_id_usuario, '')), v_cabmov);
  COMMIT;
  DROP TEMPORARY TABLE IF EXISTS tmp_pago_lineas;
  SELECT v_cabmov AS id_cabmov;
END $$

-- ---------------------------------------------------------------- older vouchers

-- Every older voucher ("I") and egress voucher ("E"), newest first. A voucher listed in
-- ctb_doctrib_anulado reads estado 0. The cooperative's own egress receipt never goes to the tax
-- authority (envisunat 0); an income voucher goes when its type does.
DROP PROCEDURE IF EXISTS cja_lista_documentos_generados $$
CREATE PROCEDURE cja_lista_documentos_generados()
BEGIN
  SELECT x.id_periodo, IFNULL(p.nomperiodo, '') AS periodo, x.documento, x.sernum, x.fecemision, x.razonsocial,
         x.total, x.estado, x.id_documento, x.envisunat, x.tipo
    FROM (SELECT DATE_FORMAT(h.fecemision, '%Y%m') AS id_periodo, IFNULL(t.descripcion, '') AS documento,
                 CONCAT(h.serie, ' - ', h.numero) AS sernum, h.fecemision, h.razonsocial, h.total,
                 IF(a.id_documento IS NULL, 1, 0) AS estado, h.id_documento, IFNULL(t.envsunat, 0) AS envisunat,
                 'I' AS tipo
            FROM ctb_doctrib_emite_cab h
            LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
            LEFT JOIN ctb_doctrib_anulado a ON a.id_documento = h.id_documento AND a.tipo = 'I'
          UNION ALL
          SELECT DATE_FORMAT(r.fecemision, '%Y%m'), 'RECIBO DE EGRESO', CONCAT(r.serrecibo, ' - ', r.numrecibo),
                 r.fecemision, r.razonsocial, r.total, IF(a.id_documento IS NULL, 1, 0), r.id_documento, 0, 'E'
            FROM ctb_doctrib_recibe_cab r
            LEFT JOIN ctb_doctrib_anulado a ON a.id_documento = r.id_documento AND a.tipo = 'E') x
    LEFT JOIN prg_periodo p ON p.id_periodo = x.id_periodo
   ORDER BY x.fecemision DESC, x.id_documento DESC;
END $$

-- Every egress voucher with its seventeen columns and its state (1 valid, 0 cancelled).
DROP PROCEDURE IF EXISTS cja_egresos $$
CREATE PROCEDURE cja_egresos()
BEGIN
  SELECT r.id_documento, r.id_doctrib, r.id_serie, r.serie, r.numero, r.fecemision, r.id_persona, r.numdni,
         r.numruc, r.razonsocial, r.subtotal, r.impuesto, r.total, r.id_user_genera, r.fec_generacion,
         r.serrecibo, r.numrecibo, IF(a.id_documento IS NULL, 1, 0) AS estado
    FROM ctb_doctrib_recibe_cab r
    LEFT JOIN ctb_doctrib_anulado a ON a.id_documento = r.id_documento AND a.tipo = 'E'
   ORDER BY r.fecemision DESC, r.id_documento DESC;
END $$

-- The older voucher lines with the kind of voucher each belongs to. Income vouchers (CJA11) and
-- egress vouchers (CJA13) both name their lines by id_documento and their ids collide, so a line
-- is read by its document and its kind: 'E' when its order is an expense order (the payouts of
-- contracts and loans), 'I' otherwise (an income line pays an income order line, or none).
CREATE OR REPLACE ALGORITHM = MERGE VIEW ctb_doctrib_lineas AS
  SELECT d.id_registro, d.id_documento, d.id_concepto, d.desc_larga, d.subtotal, d.impuesto, d.monto, d.id_medluz,
         d.id_medagua, d.id_alqmesa, d.id_contrato, d.id_detcontrato, d.id_perafecta, d.id_pergenera,
         d.id_ordcobro_cab, d.id_ordcobro_det, d.id_fondo_cab, d.feccobro, d.id_asamblea,
         IF(e.id_registro IS NULL, 'I', 'E') AS tipo
    FROM ctb_doctrib_emite_det d
    LEFT JOIN cja_recibo_cab e ON e.id_registro = d.id_ordcobro_cab AND e.tipo_recibo = 'E' $$

-- Cancels an older income voucher: marks it cancelled, gives every order line it paid, and
-- that line's order, back what it paid (the line no longer names the voucher line nor a fund)
-- and lowers each line's fund by the line's amount, in the same transaction. One already
-- cancelled, or of a type that goes to the tax authority, is refused and nothing moves.
DROP PROCEDURE IF EXISTS cja_anular_ingreso $$
CREATE PROCEDURE cja_anular_ingreso(IN p_id_documento VARCHAR(10))
BEGIN
  DECLARE v_id VARCHAR(10);
  DECLARE v_envio INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; DROP TEMPORARY TABLE IF EXISTS tmp_anula_fondos; RESIGNAL; END;

  START TRANSACTION;
  SELECT h.id_documento, IFNULL(t.envsunat, 0) INTO v_id, v_envio
    FROM ctb_doctrib_emite_cab h LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
   WHERE h.id_documento = TRIM(p_id_documento) FOR UPDATE;
  IF v_id IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento no existe';
  END IF;
  IF v_envio = 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento es electrónico: se anula por la facturación electrónica';
  END IF;
  IF EXISTS (SELECT 1 FROM ctb_doctrib_anulado WHERE id_documento = v_id AND tipo = 'I') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento ya está anulado';
  END IF;
  DROP TEMPORARY TABLE IF EXISTS tmp_anula_fondos;
  CREATE TEMPORARY TABLE tmp_anula_fondos ENGINE=MEMORY
    SELECT id_fondo_cab AS id_fondo, SUM(monto) AS monto FROM ctb_doctrib_lineas
     WHERE id_documento = v_id AND tipo = 'I' AND id_fondo_cab <> '' GROUP BY id_fondo_cab;
  -- Headers before lines, as every writer of an order locks them.
  UPDATE cja_recibo_cab c
    JOIN (SELECT id_ordcobro_cab, SUM(monto) AS pagado FROM ctb_doctrib_lineas
           WHERE id_documento = v_id AND tipo = 'I' AND id_ordcobro_det <> '' GROUP BY id_ordcobro_cab) y
      ON y.id_ordcobro_cab = c.id_registro
     SET c.saldo = c.saldo + y.pagado;
  UPDATE cja_recibo_det d
    JOIN (SELECT id_ordcobro_det, SUM(monto) AS pagado, MAX(id_registro) AS linea FROM ctb_doctrib_lineas
           WHERE id_documento = v_id AND tipo = 'I' AND id_ordcobro_det <> '' GROUP BY id_ordcobro_det) y
      ON y.id_ordcobro_det = d.id_registro
     SET d.saldo = d.saldo + y.pagado, d.id_fondo_cab = '',
         d.id_regmovcaja = IF(d.id_regmovcaja IN (SELECT id_registro FROM ctb_doctrib_lineas
                                                   WHERE id_documento = v_id AND tipo = 'I'),
                              '', d.id_regmovcaja);
  CALL cja_mover_fondos_anulacion(-1);
  INSERT INTO ctb_doctrib_anulado (id_documento, tipo) VALUES (v_id, 'I');
  COMMIT;
  DROP TEMPORARY TABLE IF EXISTS tmp_anula_fondos;
END $$

-- What a cancelled older voucher moved in each fund, given back: the funds of tmp_anula_fondos
-- (id_fondo, monto) locked in key order, each moved by p_signo times its amount (relative
-- updates). Inside the caller's transaction; an inactive fund is corrected too.
DROP PROCEDURE IF EXISTS cja_mover_fondos_anulacion $$
CREATE PROCEDURE cja_mover_fondos_anulacion(IN p_signo INT)
BEGIN
  DECLARE v_cuenta INT;
  SELECT COUNT(*) INTO v_cuenta FROM cja_fondoopera_cab
   WHERE id_fondo IN (SELECT id_fondo FROM tmp_anula_fondos) ORDER BY id_fondo FOR UPDATE;
  UPDATE cja_fondoopera_cab f JOIN tmp_anula_fondos y ON y.id_fondo = f.id_fondo
     SET f.saldo_actual = f.saldo_actual + p_signo * y.monto;
END $$

-- Cancels an older egress voucher: its state, and each fund its expense order's lines paid from
-- raised by the line's amount, in the same transaction; no order balance moves. A payout's voucher
-- (a contract's guarantee refund, a member's refund) has lines of its own naming its order and
-- fund, and those are read; an expense's (cja_registrar_egreso) has none, and its expense order
-- shares the receipt's series and number. One already cancelled is refused.
DROP PROCEDURE IF EXISTS cja_anular_egreso $$
CREATE PROCEDURE cja_anular_egreso(IN p_id_documento VARCHAR(10))
BEGIN
  DECLARE v_id VARCHAR(10);
  DECLARE v_id_serie VARCHAR(3);
  DECLARE v_serie VARCHAR(4);
  DECLARE v_numero VARCHAR(8);
  DECLARE v_lineas INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; DROP TEMPORARY TABLE IF EXISTS tmp_anula_fondos; RESIGNAL; END;

  START TRANSACTION;
  SELECT id_documento, id_serie, serrecibo, numrecibo INTO v_id, v_id_serie, v_serie, v_numero
    FROM ctb_doctrib_recibe_cab WHERE id_documento = TRIM(p_id_documento) FOR UPDATE;
  IF v_id IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento no existe';
  END IF;
  IF EXISTS (SELECT 1 FROM ctb_doctrib_anulado WHERE id_documento = v_id AND tipo = 'E') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento ya está anulado';
  END IF;
  SELECT COUNT(*) INTO v_lineas FROM ctb_doctrib_lineas WHERE id_documento = v_id AND tipo = 'E';
  DROP TEMPORARY TABLE IF EXISTS tmp_anula_fondos;
  IF v_lineas > 0 THEN
    CREATE TEMPORARY TABLE tmp_anula_fondos ENGINE=MEMORY
      SELECT id_fondo_cab AS id_fondo, SUM(monto) AS monto FROM ctb_doctrib_lineas
       WHERE id_documento = v_id AND tipo = 'E' AND id_fondo_cab <> '' GROUP BY id_fondo_cab;
  ELSE
    CREATE TEMPORARY TABLE tmp_anula_fondos ENGINE=MEMORY
      SELECT d.id_fondo_cab AS id_fondo, SUM(d.monto) AS monto
        FROM cja_recibo_cab c JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro
       WHERE c.tipo_recibo = 'E' AND c.id_serie = v_id_serie AND c.serie = v_serie AND c.correlativo = v_numero
         AND d.id_fondo_cab <> ''
       GROUP BY d.id_fondo_cab;
  END IF;
  CALL cja_mover_fondos_anulacion(1);
  INSERT INTO ctb_doctrib_anulado (id_documento, tipo) VALUES (v_id, 'E');
  COMMIT;
  DROP TEMPORARY TABLE IF EXISTS tmp_anula_fondos;
END $$

-- An older income voucher in one step (the free voucher screen and the two order-voucher screens):
-- header, its lines and, for a line that pays an order line, that line and its order lowered by
-- what it pays (relative updates) with the line naming its voucher line and the fund; the fund
-- raised by the total. The lines travel as one JSON array of {linea, concepto, descripcion,
-- subtotal, impuesto, monto} (linea empty for a free line); the tax split is the screen's. In one
-- transaction, locks in the money paths' order: the orders, their lines, the user's open session
-- of the fund, the fund, then the series' number, CJA11 and CJA12. A paid line that no longer
-- holds what is paid (same sign, no more in absolute value) refuses the whole voucher and nothing
-- is written. p_periodo_linea 1: id_perafecta is the order line's period and id_pergenera the
-- voucher date's; 0 the other way round (a free line has no period of its own). One row back:
-- id_documento, serie, numero.
DROP PROCEDURE IF EXISTS cja_emitir_comprobante_anterior $$
CREATE PROCEDURE cja_emitir_comprobante_anterior(
    IN p_id_doctrib VARCHAR(3), IN p_id_serie VARCHAR(3), IN p_fecha DATE, IN p_id_persona VARCHAR(8),
    IN p_numdni VARCHAR(8), IN p_numruc VARCHAR(11), IN p_razonsocial VARCHAR(200), IN p_subtotal DECIMAL(16,6),
    IN p_impuesto DECIMAL(16,6), IN p_total DECIMAL(16,6), IN p_estado_sunat VARCHAR(2), IN p_periodo_linea INT,
    IN p_id_fondo VARCHAR(3), IN p_recibido DECIMAL(16,6), IN p_vuelto DECIMAL(16,6), IN p_id_usuario VARCHAR(10),
    IN p_fec_generacion DATE, IN p_lineas LONGTEXT)
BEGIN
  DECLARE v_doctrib VARCHAR(3) DEFAULT TRIM(IFNULL(p_id_doctrib, ''));
  DECLARE v_id_serie VARCHAR(3) DEFAULT TRIM(IFNULL(p_id_serie, ''));
  DECLARE v_fondo VARCHAR(3) DEFAULT TRIM(IFNULL(p_id_fondo, ''));
  DECLARE v_usuario VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_usuario, ''));
  DECLARE v_periodo VARCHAR(6) DEFAULT DATE_FORMAT(p_fecha, '%Y%m');
  DECLARE v_n, v_pagadas, v_distintas, v_cuenta INT DEFAULT 0;
  DECLARE v_suma DECIMAL(16,6);
  DECLARE v_serie VARCHAR(4);
  DECLARE v_numero VARCHAR(8);
  DECLARE v_id VARCHAR(30);
  DECLARE v_control VARCHAR(10);
  DECLARE v_ultimo BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS tmp_comprob_lineas;
    RESIGNAL;
  END;

  DROP TEMPORARY TABLE IF EXISTS tmp_comprob_lineas;
  CREATE TEMPORARY TABLE tmp_comprob_lineas (
    n INT PRIMARY KEY, id_registro VARCHAR(30), linea VARCHAR(10), id_concepto VARCHAR(4), desc_larga VARCHAR(400),
    subtotal DECIMAL(16,6), impuesto DECIMAL(16,6), monto DECIMAL(16,6), orden VARCHAR(10), KEY (linea)) ENGINE=MEMORY;
  INSERT INTO tmp_comprob_lineas (n, linea, id_concepto, desc_larga, subtotal, impuesto, monto)
    SELECT j.n, TRIM(IFNULL(j.linea, '')), TRIM(IFNULL(j.concepto, '')), TRIM(IFNULL(j.descripcion, '')), j.subtotal,
           j.impuesto, j.monto
      FROM JSON_TABLE(IFNULL(NULLIF(p_lineas, ''), '[]'), '$[*]' COLUMNS (n FOR ORDINALITY,
             linea VARCHAR(10) PATH '$.linea', concepto VARCHAR(4) PATH '$.concepto',
             descripcion VARCHAR(400) PATH '$.descripcion', subtotal DECIMAL(16,6) PATH '$.subtotal',
             impuesto DECIMAL(16,6) PATH '$.impuesto', monto DECIMAL(16,6) PATH '$.monto')) j;
  SELECT COUNT(*), SUM(monto), SUM(linea <> ''), COUNT(DISTINCT NULLIF(linea, ''))
    INTO v_n, v_suma, v_pagadas, v_distintas FROM tmp_comprob_lineas;
  IF v_n = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Debe de Seleccionar la menos un item';
  END IF;
  SELECT COUNT(*) INTO v_cuenta FROM tmp_comprob_lineas
   WHERE monto IS NULL OR subtotal IS NULL OR impuesto IS NULL OR monto = 0 OR id_concepto = '';
  IF v_cuenta > 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Una línea del comprobante no tiene concepto o monto';
  END IF;
  IF v_pagadas <> v_distintas THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El comprobante paga dos veces una misma línea de orden';
  END IF;
  -- Cash is counted in cents: a fraction would leave the fund off the money in the drawer.
  SELECT COUNT(*) INTO v_cuenta FROM tmp_comprob_lineas WHERE monto <> ROUND(monto, 2);
  IF v_cuenta > 0 OR p_total <> ROUND(p_total, 2) OR p_recibido <> ROUND(p_recibido, 2) OR p_vuelto <> ROUND(p_vuelto, 2) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Los montos del pago deben estar en céntimos enteros (dos decimales)';
  END IF;
  IF p_total <> v_suma THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El total del comprobante no es la suma de sus líneas';
  END IF;
  IF p_total <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El total del comprobante debe ser mayor a cero';
  END IF;
  IF p_recibido < p_total THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El monto recibido no puede ser menor al monto a cobrar';
  END IF;
  IF p_vuelto <> p_recibido - p_total THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El vuelto no es el monto recibido menos el monto a cobrar';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM ctb_serie_doc WHERE id_serie = v_id_serie AND id_documento = v_doctrib) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La serie no es del tipo de documento';
  END IF;
  -- An unknown or inactive fund before anything is locked (see cja_pagar_lineas).
  IF NOT EXISTS (SELECT 1 FROM cja_fondoopera_cab WHERE id_fondo = v_fondo AND estado = 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione Fondo de Operaciones';
  END IF;

  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  UPDATE tmp_comprob_lineas t JOIN cja_recibo_det d ON d.id_registro = t.linea SET t.orden = d.id_cabecera
   WHERE t.linea <> '';
  SELECT COUNT(*) INTO v_cuenta FROM tmp_comprob_lineas WHERE linea <> '' AND orden IS NULL;
  IF v_cuenta > 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Una línea del comprobante paga una línea de orden que no existe';
  END IF;
  IF v_pagadas > 0 THEN
    SELECT COUNT(*) INTO v_cuenta FROM cja_recibo_cab
     WHERE id_registro IN (SELECT orden FROM tmp_comprob_lineas WHERE orden IS NOT NULL) ORDER BY id_registro FOR UPDATE;
    SELECT COUNT(*) INTO v_cuenta FROM cja_recibo_det
     WHERE id_registro IN (SELECT linea FROM tmp_comprob_lineas WHERE linea <> '') ORDER BY id_registro FOR UPDATE;
    -- The lines as they are now that they are locked.
    SELECT COUNT(*) INTO v_cuenta FROM tmp_comprob_lineas t JOIN cja_recibo_det d ON d.id_registro = t.linea
     WHERE t.linea <> '' AND NOT (SIGN(t.monto) = SIGN(d.saldo) AND ABS(t.monto) <= ABS(d.saldo));
    IF v_cuenta > 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
        'Una línea de orden ya no tiene el saldo que se paga: fue pagada o modificada después de cargarla';
    END IF;
  END IF;
  -- The fund's open session before the fund itself.
  CALL cja_sesion_del_usuario(v_fondo, v_usuario, v_control);
  CALL cja_bloquear_fondo(v_fondo);
  -- Counters last: the series' number, then CJA11 and CJA12.
  UPDATE ctb_serie_doc SET correlativo = LAST_INSERT_ID(correlativo + 1) WHERE id_serie = v_id_serie;
  SET v_numero = LPAD(LAST_INSERT_ID(), 8, '0');
  SELECT serie INTO v_serie FROM ctb_serie_doc WHERE id_serie = v_id_serie;
  CALL gen_nuevo_indice('CJA11', v_id);
  CALL gen_nuevos_indices('CJA12', v_n, v_ultimo, v_prefijo, v_ancho);
  UPDATE tmp_comprob_lineas SET id_registro = gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_n + n);

  INSERT INTO ctb_doctrib_emite_cab (id_documento, id_doctrib, id_serie, serie, numero, fecemision, id_persona, numdni,
      numruc, razonsocial, subtotal, impuesto, total, envio_sunat, resp_sunat, estado_sunat, id_user_genera,
      fec_generacion, monto_recibido, vuelto_entregado)
    VALUES (v_id, v_doctrib, v_id_serie, v_serie, v_numero, p_fecha, TRIM(IFNULL(p_id_persona, '')),
      TRIM(IFNULL(p_numdni, '')), TRIM(IFNULL(p_numruc, '')), TRIM(IFNULL(p_razonsocial, '')), p_subtotal, p_impuesto,
      p_total, 'N', 'N', TRIM(IFNULL(p_estado_sunat, '')), v_usuario, p_fec_generacion, p_recibido, p_vuelto);
  INSERT INTO ctb_doctrib_emite_det (id_registro, id_documento, id_concepto, desc_larga, subtotal, impuesto, monto,
      id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato, id_perafecta, id_pergenera, id_ordcobro_cab,
      id_ordcobro_det, id_fondo_cab, feccobro, id_asamblea)
    SELECT t.id_registro, v_id, t.id_concepto, t.desc_larga, t.subtotal, t.impuesto, t.monto, IFNULL(d.id_medluz, ''),
           IFNULL(d.id_medagua, ''), IFNULL(d.id_alqmesa, ''), IFNULL(d.id_contrato, ''), IFNULL(d.id_detcontrato, ''),
           IF(p_periodo_linea = 1, IFNULL(d.id_periodo, ''), v_periodo),
           IF(p_periodo_linea = 1, v_periodo, IFNULL(d.id_periodo, '')),
           IFNULL(t.orden, ''), t.linea, v_fondo, p_fecha, IFNULL(d.id_asamblea, '')
      FROM tmp_comprob_lineas t LEFT JOIN cja_recibo_det d ON d.id_registro = t.linea AND t.linea <> ''
     ORDER BY t.n;
  IF v_pagadas > 0 THEN
    UPDATE cja_recibo_det d JOIN tmp_comprob_lineas t ON t.linea = d.id_registro
       SET d.saldo = d.saldo - t.monto, d.id_regmovcaja = t.id_registro, d.id_fondo_cab = v_fondo
     WHERE t.linea <> '';
    UPDATE cja_recibo_cab c
      JOIN (SELECT orden, SUM(monto) AS pagado FROM tmp_comprob_lineas WHERE orden IS NOT NULL GROUP BY orden) t
        ON t.orden = c.id_registro
       SET c.saldo = c.saldo - t.pagado;
  END IF;
  UPDATE cja_fondoopera_cab SET saldo_actual = saldo_actual + p_total WHERE id_fondo = v_fondo;
  COMMIT;
  DROP TEMPORARY TABLE IF EXISTS tmp_comprob_lineas;
  SELECT v_id AS id_documento, v_serie AS serie, v_numero AS numero;
END $$

-- An older expense in one step (frm_egreso): the expense order "E" on a receipt series of kind
-- "E" with one line per concept (balance 0, naming the fund), the received supporting document
-- (or its absence) and the fund lowered by the total, in one transaction; the fund locked, then
-- the receipt's number, CJA04, CJA05 and CJA13. The lines travel as one JSON array of
-- {concepto, monto}. An expense without lines is refused. One row back: id_orden, serie,
-- correlativo, id_documento.
DROP PROCEDURE IF EXISTS cja_registrar_egreso $$
CREATE PROCEDURE cja_registrar_egreso(
    IN p_id_serie VARCHAR(3), IN p_fecha DATE, IN p_id_persona VARCHAR(8), IN p_numdni VARCHAR(8), IN p_ruc VARCHAR(11),
    IN p_rsocial VARCHAR(160), IN p_glosa VARCHAR(240), IN p_autoriza VARCHAR(2), IN p_id_fondo VARCHAR(3),
    IN p_id_doctrib VARCHAR(3), IN p_serie_sustento VARCHAR(4), IN p_numero_sustento VARCHAR(8),
    IN p_subtotal DECIMAL(16,6), IN p_impuesto DECIMAL(16,6), IN p_total DECIMAL(16,6), IN p_id_usuario VARCHAR(10),
    IN p_fec_generacion DATE, IN p_lineas LONGTEXT)
BEGIN
  DECLARE v_id_serie VARCHAR(3) DEFAULT TRIM(IFNULL(p_id_serie, ''));
  DECLARE v_fondo VARCHAR(3) DEFAULT TRIM(IFNULL(p_id_fondo, ''));
  DECLARE v_usuario VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_usuario, ''));
  DECLARE v_periodo VARCHAR(6) DEFAULT DATE_FORMAT(p_fecha, '%Y%m');
  DECLARE v_n, v_cuenta, v_correl INT DEFAULT 0;
  DECLARE v_suma DECIMAL(16,6);
  DECLARE v_serie VARCHAR(4);
  DECLARE v_orden, v_doc VARCHAR(30);
  DECLARE v_ultimo BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS tmp_egreso_lineas;
    RESIGNAL;
  END;

  DROP TEMPORARY TABLE IF EXISTS tmp_egreso_lineas;
  CREATE TEMPORARY TABLE tmp_egreso_lineas (n INT PRIMARY KEY, id_registro VARCHAR(30), id_concepto VARCHAR(4),
                                            monto DECIMAL(16,6)) ENGINE=MEMORY;
  INSERT INTO tmp_egreso_lineas (n, id_concepto, monto)
    SELECT j.n, TRIM(IFNULL(j.concepto, '')), j.monto
      FROM JSON_TABLE(IFNULL(NULLIF(p_lineas, ''), '[]'), '$[*]' COLUMNS (n FOR ORDINALITY,
             concepto VARCHAR(4) PATH '$.concepto', monto DECIMAL(16,6) PATH '$.monto')) j;
  SELECT COUNT(*), SUM(monto) INTO v_n, v_suma FROM tmp_egreso_lineas;
  IF NOT EXISTS (SELECT 1 FROM gen_series_recibos WHERE id_serie = v_id_serie AND tipo = 'E' AND estado = 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione Serie del Recibo a Emitir';
  END IF;
  IF TRIM(IFNULL(p_autoriza, '')) NOT IN ('GR', 'CS') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione Autorización del egreso';
  END IF;
  IF v_n = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Agregue al menos un concepto de egreso';
  END IF;
  SELECT COUNT(*) INTO v_cuenta FROM tmp_egreso_lineas WHERE monto IS NULL OR monto = 0 OR id_concepto = '';
  IF v_cuenta > 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Una línea del egreso no tiene concepto o monto';
  END IF;
  SELECT COUNT(*) INTO v_cuenta FROM tmp_egreso_lineas WHERE monto <> ROUND(monto, 2);
  IF v_cuenta > 0 OR p_total <> ROUND(p_total, 2) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Los montos del egreso deben estar en céntimos enteros (dos decimales)';
  END IF;
  IF p_total <> v_suma THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El total del egreso no es la suma de sus líneas';
  END IF;
  IF p_total <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El total del egreso debe ser mayor a cero';
  END IF;

  START TRANSACTION;
  CALL cja_bloquear_fondo(v_fondo);
  -- Counters last: the receipt's number, then CJA04, CJA05, CJA13.
  CALL cja_siguiente_numero_serie(v_id_serie, v_serie, v_correl);
  CALL gen_nuevo_indice('CJA04', v_orden);
  CALL gen_nuevos_indices('CJA05', v_n, v_ultimo, v_prefijo, v_ancho);
  UPDATE tmp_egreso_lineas SET id_registro = gen_formato_indice(v_prefijo, v_ancho, v_ultimo - v_n + n);
  CALL gen_nuevo_indice('CJA13', v_doc);
  INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni, ruc,
                              rsocial, id_periodo, monto, saldo, glosa, autoriza)
    VALUES (v_orden, 'E', v_id_serie, v_serie, LPAD(v_correl, 8, '0'), p_fecha, TRIM(IFNULL(p_id_persona, '')),
            TRIM(IFNULL(p_numdni, '')), TRIM(IFNULL(p_ruc, '')), TRIM(IFNULL(p_rsocial, '')), v_periodo, p_total, 0,
            TRIM(IFNULL(p_glosa, '')), TRIM(p_autoriza));
  INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite, id_fondo_cab)
    SELECT id_registro, v_orden, id_concepto, monto, 0, v_periodo, v_usuario, v_fondo FROM tmp_egreso_lineas ORDER BY n;
  INSERT INTO ctb_doctrib_recibe_cab (id_documento, id_doctrib, id_serie, serie, numero, fecemision, id_persona, numdni,
      numruc, razonsocial, subtotal, impuesto, total, id_user_genera, fec_generacion, serrecibo, numrecibo)
    VALUES (v_doc, TRIM(IFNULL(p_id_doctrib, '')), v_id_serie, TRIM(IFNULL(p_serie_sustento, '')),
            TRIM(IFNULL(p_numero_sustento, '')), p_fecha, TRIM(IFNULL(p_id_persona, '')), TRIM(IFNULL(p_numdni, '')),
            TRIM(IFNULL(p_ruc, '')), TRIM(IFNULL(p_rsocial, '')), p_subtotal, p_impuesto, p_total, v_usuario,
            p_fec_generacion, v_serie, LPAD(v_correl, 8, '0'));
  UPDATE cja_fondoopera_cab SET saldo_actual = saldo_actual - p_total WHERE id_fondo = v_fondo;
  COMMIT;
  DROP TEMPORARY TABLE IF EXISTS tmp_egreso_lineas;
  SELECT v_orden AS id_orden, v_serie AS serie, LPAD(v_correl, 8, '0') AS correlativo, v_doc AS id_documento;
END $$

-- One concept's income order for one person, optionally paid at once (frm_emision_recibo): header
-- (no period) and line (the date's period) and, when the money is received, the fund movement (in
-- the user's open session of the fund, else refused) and the payment sharing one CJA09 cash-movement id, the fund raised by the order amount, order and
-- line settled, and the person's state set to per01; all in one transaction. Only the person's
-- id_estado is written, so a change made to that person meanwhile stays. A received amount below
-- the order amount is refused (the order would be settled with cash missing). One row back:
-- id_reccab, id_recdet, id_fondet, id_cabmov, id_fondocab (the last three empty when not paid),
-- serie, correlativo. Locks in the money paths' order (docs/datos.md): the person, the fund, then
-- the series and the identifiers in ascending code order.
DROP PROCEDURE IF EXISTS cja_emitir_recibo_concepto $$
CREATE PROCEDURE cja_emitir_recibo_concepto(IN p_id_concepto VARCHAR(4), IN p_id_persona VARCHAR(8),
                                            IN p_monto DECIMAL(16,6), IN p_id_serie VARCHAR(3), IN p_recibe INT,
                                            IN p_id_fondo VARCHAR(3), IN p_recibido DECIMAL(16,6),
                                            IN p_vuelto DECIMAL(16,6), IN p_fecha DATE, IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_serie VARCHAR(4);
  DECLARE v_correl INT;
  DECLARE v_dni VARCHAR(8);
  DECLARE v_ruc VARCHAR(11);
  DECLARE v_cab, v_det, v_fondet, v_cabmov, v_pago VARCHAR(20) DEFAULT '';
  DECLARE v_control VARCHAR(10);
  DECLARE v_monto DECIMAL(16,6) DEFAULT IFNULL(p_monto, 0);
  DECLARE v_recibe INT DEFAULT IFNULL(p_recibe, 0);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  IF IFNULL(TRIM(p_id_serie), '') = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione Serie para la emisión del recibo';
  END IF;
  IF v_recibe = 1 AND IFNULL(TRIM(p_id_fondo), '') = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Debe de seleccionar el Fondo que se afecta con el ingreso';
  END IF;
  IF v_monto <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Debe de haber un valor o monto de la emision del recibo';
  END IF;
  IF v_recibe = 1 AND IFNULL(p_recibido, 0) <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Debe de Ingresar el Monto Recibido';
  END IF;
  IF v_recibe = 1 AND p_recibido < v_monto THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El monto recibido es menor que el monto del recibo';
  END IF;

  START TRANSACTION;
  SELECT numdni, numruc INTO v_dni, v_ruc FROM gen_personas WHERE id_persona = TRIM(p_id_persona) FOR UPDATE;
  IF v_dni IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La persona no existe';
  END IF;
  IF v_recibe = 1 THEN
    -- The fund's open session before the fund itself.
    CALL cja_sesion_del_usuario(p_id_fondo, p_id_usuario, v_control);
    CALL cja_bloquear_fondo(TRIM(p_id_fondo));
  END IF;
  IF v_monto <> ROUND(v_monto, 2) OR (v_recibe = 1 AND (p_recibido <> ROUND(p_recibido, 2) OR p_vuelto <> ROUND(p_vuelto, 2))) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Los montos del pago deben estar en céntimos enteros (dos decimales)';
  END IF;
  IF v_recibe = 1 AND IFNULL(p_vuelto, 0) <> p_recibido - v_monto THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El vuelto no es el monto recibido menos el monto a cobrar';
  END IF;
  CALL cja_siguiente_numero_serie(TRIM(p_id_serie), v_serie, v_correl);
  CALL gen_nuevo_indice('CJA04', v_cab);
  INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,
                              ruc, monto, saldo)
    VALUES (v_cab, 'I', TRIM(p_id_serie), v_serie, LPAD(v_correl, 8, '0'), p_fecha, TRIM(p_id_persona), v_dni,
            IFNULL(v_ruc, ''), v_monto, IF(v_recibe = 1, 0, v_monto));
  CALL gen_nuevo_indice('CJA05', v_det);
  IF v_recibe = 1 THEN
    CALL gen_nuevo_indice('CJA06', v_fondet);
    CALL gen_nuevo_indice('CJA07', v_pago);
    CALL gen_nuevo_indice('CJA09', v_cabmov);
  END IF;
  INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                              id_user_emite, fecha)
    VALUES (v_det, v_cab, TRIM(p_id_concepto), v_monto, IF(v_recibe = 1, 0, v_monto), v_fondet,
            DATE_FORMAT(p_fecha, '%Y%m'), TRIM(p_id_usuario), p_fecha);
  IF v_recibe = 1 THEN
    INSERT INTO cja_fondoopera_det (id_registro, id_fondocab, tipo_movim, monto, id_concepto, id_detrecibo, fecmov, id_cabmov,
                                    id_control)
      VALUES (v_fondet, TRIM(p_id_fondo), 'I', v_monto, TRIM(p_id_concepto), v_det, p_fecha, v_cabmov, v_control);
    INSERT INTO cja_recibo_pago (id_registro, id_recibo, monto_actual, monto_recbido, monto_vuelto, id_user_rec, id_cabmov)
      VALUES (v_pago, v_cab, v_monto, p_recibido, IFNULL(p_vuelto, 0), TRIM(p_id_usuario), v_cabmov);
    UPDATE cja_fondoopera_cab SET saldo_actual = saldo_actual + v_monto WHERE id_fondo = TRIM(p_id_fondo);
    UPDATE gen_personas SET id_estado = gen_parametro('per01') WHERE id_persona = TRIM(p_id_persona);
  END IF;
  COMMIT;
  SELECT v_cab AS id_reccab, v_det AS id_recdet, v_fondet AS id_fondet, v_cabmov AS id_cabmov,
         IF(v_recibe = 1, TRIM(p_id_fondo), '') AS id_fondocab, v_serie AS serie, LPAD(v_correl, 8, '0') AS correlativo;
END $$

-- A rental contract's opening charges, in their order: the guarantee (cja03) when the contract has
-- one, of monto_garantia for a new contract "N" and of ajuste_garantia (even 0) for a renewal; the
-- month's rent (cja04) always. cja_cargos_contrato lists them for the screen; cja_generar_orden_contrato
-- writes them.
DROP PROCEDURE IF EXISTS cja_cargos_contrato $$
CREATE PROCEDURE cja_cargos_contrato(IN p_id_contrato VARCHAR(10))
BEGIN
  SELECT c.desc_larga AS descr_concepto, l.monto, l.id_concepto
    FROM (SELECT 1 AS orden, gen_parametro('cja03') AS id_concepto,
                 IF(k.tipo_contrato = 'N', k.monto_garantia, k.ajuste_garantia) AS monto
            FROM gen_contratos_cabecera k WHERE k.id_contrato = TRIM(p_id_contrato) AND k.monto_garantia > 0
          UNION ALL
          SELECT 2, gen_parametro('cja04'), k.monto_mensual
            FROM gen_contratos_cabecera k WHERE k.id_contrato = TRIM(p_id_contrato)) l
    LEFT JOIN cja_conceptos c ON c.id_concepto = l.id_concepto
   ORDER BY l.orden;
END $$

-- The contract's order (frm_recibo_contrato) in one transaction: header of the total, its lines
-- (guarantee before rent) and, when paid at once, one fund movement per line (in the user's open
-- session of the fund, else refused) and one payment for the total, all under one CJA09 id, header and lines settled as written and the fund raised by
-- the total, as every payment at once raises it. A contract has one opening order: a second one
-- (two clicks, two workstations) is refused under the contract's lock. One row back: id_cabrec,
-- id_detrec (the rent line), id_dinero and id_cabrecibo (empty when not paid), serie, correlativo.
-- Locks in the money paths' order (docs/datos.md): the contract, the fund's session, the fund, then the series and
-- the identifiers in ascending code order.
DROP PROCEDURE IF EXISTS cja_generar_orden_contrato $$
CREATE PROCEDURE cja_generar_orden_contrato(IN p_id_contrato VARCHAR(10), IN p_id_serie VARCHAR(3), IN p_fecha DATE,
                                            IN p_recibe INT, IN p_id_fondo VARCHAR(3), IN p_recibido DECIMAL(16,6),
                                            IN p_vuelto DECIMAL(16,6), IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_persona VARCHAR(8);
  DECLARE v_puesto VARCHAR(5);
  DECLARE v_tipo CHAR(1);
  DECLARE v_mensual, v_garantia, v_ajuste, v_total, v_monto DECIMAL(16,6);
  DECLARE v_dni VARCHAR(8);
  DECLARE v_ruc VARCHAR(11);
  DECLARE v_serie VARCHAR(4);
  DECLARE v_correl, v_i, v_n, v_k, v_ancho05, v_ancho06 INT;
  DECLARE v_ultimo05, v_ultimo06 BIGINT;
  DECLARE v_prefijo05, v_prefijo06 VARCHAR(5);
  DECLARE v_cab, v_det, v_fondet, v_cabmov, v_pago, v_renta VARCHAR(20) DEFAULT '';
  DECLARE v_control VARCHAR(10);
  DECLARE v_concepto VARCHAR(4);
  DECLARE v_recibe INT DEFAULT IFNULL(p_recibe, 0);
  DECLARE v_contrato VARCHAR(10) DEFAULT TRIM(IFNULL(p_id_contrato, ''));
  DECLARE v_glosa VARCHAR(200) DEFAULT CONCAT('Generación de Orden de Cobro por Contrato: ', TRIM(IFNULL(p_id_contrato, '')));
  DECLARE v_periodo VARCHAR(6) DEFAULT DATE_FORMAT(p_fecha, '%Y%m');
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  IF v_recibe = 1 AND IFNULL(p_recibido, 0) = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Debe ingresar la cantidad recibida';
  END IF;
  IF v_recibe = 1 AND IFNULL(p_vuelto, 0) < 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El Calculo de Vuelto no es correcto, rectificar';
  END IF;
  IF IFNULL(TRIM(p_id_serie), '') = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione Serie para la emisión del recibo';
  END IF;
  IF v_recibe = 1 AND IFNULL(TRIM(p_id_fondo), '') = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Debe de seleccionar el Fondo que se afecta con el ingreso';
  END IF;
  IF v_recibe = 1 AND p_recibido <> ROUND(p_recibido, 2) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Los montos del pago deben estar en céntimos enteros (dos decimales)';
  END IF;

  START TRANSACTION;
  SELECT id_persona, id_puesto, tipo_contrato, monto_mensual, monto_garantia, ajuste_garantia
    INTO v_persona, v_puesto, v_tipo, v_mensual, v_garantia, v_ajuste
    FROM gen_contratos_cabecera WHERE id_contrato = v_contrato FOR UPDATE;
  IF v_persona IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El contrato no existe';
  END IF;
  -- Month 1 billed: the registration (or renewal) raised the opening order already.
  IF EXISTS (SELECT 1 FROM cja_recibo_cab WHERE id_persona = v_persona AND tipo_recibo = 'I' AND glosa = v_glosa)
     OR EXISTS (SELECT 1 FROM gen_contratos_detalle WHERE id_contrato = v_contrato AND nummes = 1 AND id_cabrecibo <> '') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El contrato ya tiene su orden de cobro';
  END IF;
  SELECT numdni, numruc INTO v_dni, v_ruc FROM gen_personas WHERE id_persona = v_persona;
  IF v_recibe = 1 THEN
    -- The fund's open session before the fund itself.
    CALL cja_sesion_del_usuario(p_id_fondo, p_id_usuario, v_control);
    CALL cja_bloquear_fondo(TRIM(p_id_fondo));
  END IF;
  SET v_garantia = IF(v_garantia > 0, IF(v_tipo = 'N', v_garantia, v_ajuste), NULL);
  SET v_total = IFNULL(v_garantia, 0) + v_mensual;
  IF v_recibe = 1 AND p_recibido < v_total THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El Calculo de Vuelto no es correcto, rectificar';
  END IF;
  SET v_i = IF(v_garantia IS NULL, 2, 1);
  SET v_n = 3 - v_i;
  CALL cja_siguiente_numero_serie(TRIM(p_id_serie), v_serie, v_correl);
  CALL gen_nuevo_indice('CJA04', v_cab);
  CALL gen_nuevos_indices('CJA05', v_n, v_ultimo05, v_prefijo05, v_ancho05);
  IF v_recibe = 1 THEN
    CALL gen_nuevos_indices('CJA06', v_n, v_ultimo06, v_prefijo06, v_ancho06);
    CALL gen_nuevo_indice('CJA07', v_pago);
    CALL gen_nuevo_indice('CJA09', v_cabmov);
  END IF;
  INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,
                              ruc, monto, saldo, idpuesto, glosa)
    VALUES (v_cab, 'I', TRIM(p_id_serie), v_serie, LPAD(v_correl, 8, '0'), p_fecha, v_persona, IFNULL(v_dni, ''),
            IFNULL(v_ruc, ''), v_total, IF(v_recibe = 1, 0, v_total), v_puesto, v_glosa);
  SET v_k = 1;
  WHILE v_i <= 2 DO
    SET v_concepto = gen_parametro(IF(v_i = 1, 'cja03', 'cja04')), v_monto = IF(v_i = 1, v_garantia, v_mensual);
    SET v_det = gen_formato_indice(v_prefijo05, v_ancho05, v_ultimo05 - v_n + v_k);
    IF v_recibe = 1 THEN
      SET v_fondet = gen_formato_indice(v_prefijo06, v_ancho06, v_ultimo06 - v_n + v_k);
      INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                                  id_user_emite)
        VALUES (v_det, v_cab, v_concepto, v_monto, 0, v_fondet, v_periodo, TRIM(p_id_usuario));
      INSERT INTO cja_fondoopera_det (id_registro, id_fondocab, tipo_movim, monto, id_concepto, id_detrecibo, fecmov,
                                      id_cabmov, id_control)
        VALUES (v_fondet, TRIM(p_id_fondo), 'I', v_monto, v_concepto, v_det, p_fecha, v_cabmov, v_control);
    ELSE
      INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo)
        VALUES (v_det, v_cab, v_concepto, v_monto, v_monto);
    END IF;
    IF v_i = 2 THEN SET v_renta = v_det; END IF;
    SET v_i = v_i + 1, v_k = v_k + 1;
  END WHILE;
  IF v_recibe = 1 THEN
    INSERT INTO cja_recibo_pago (id_registro, id_recibo, monto_actual, monto_recbido, monto_vuelto, id_user_rec, id_cabmov)
      VALUES (v_pago, v_cab, v_total, p_recibido, p_recibido - v_total, TRIM(p_id_usuario), v_cabmov);
    UPDATE cja_fondoopera_cab SET saldo_actual = saldo_actual + v_total WHERE id_fondo = TRIM(p_id_fondo);
  END IF;
  COMMIT;
  SELECT v_cab AS id_cabrec, v_renta AS id_detrec, v_pago AS id_dinero, v_cabmov AS id_cabrecibo, v_serie AS serie,
         LPAD(v_correl, 8, '0') AS correlativo;
END $$

DELIMITER ;
