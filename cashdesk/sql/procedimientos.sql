DELIMITER $$

-- The order lines a fractioning took over: the order, its dates, the concept and the amount.
DROP PROCEDURE IF EXISTS cja_items_fraccionamiento $$
CREATE PROCEDURE cja_items_fraccionamiento(IN p_id_refinac VARCHAR(10))
BEGIN
  SELECT IFNULL(CONCAT(c.serie, '-', c.correlativo), i.id_caborder) AS id_orden, c.fecemision, c.fvencimiento,
         i.id_item AS id_concepto, i.concepto, i.monto, i.id_caborder, i.id_detorden, i.id_registro
    FROM cja_refinac_items i
    LEFT JOIN cja_recibo_cab c ON c.id_registro = i.id_caborder
   WHERE i.id_refinac = TRIM(p_id_refinac)
   ORDER BY i.id_registro;
END $$

-- The debt of an order on which the late-payment surcharge is worked out: the open balances of its
-- lines whose concept bears the surcharge (afecto_recargo); null when it has none.
DROP PROCEDURE IF EXISTS cja_detalle_deudas_para_interes $$
CREATE PROCEDURE cja_detalle_deudas_para_interes(IN p_id_orden VARCHAR(10))
BEGIN
  SELECT SUM(d.saldo) AS deuda
    FROM cja_recibo_det d
    JOIN cja_conceptos k ON k.id_concepto = d.id_concepto AND k.afecto_recargo = 1
   WHERE d.id_cabecera = TRIM(p_id_orden) AND d.saldo > 0;
END $$

-- A fractioning's instalments in their order; id_documento is empty until the instalment is billed.
DROP PROCEDURE IF EXISTS ref_cuotas_x_refinac $$
CREATE PROCEDURE ref_cuotas_x_refinac(IN p_id_refinac VARCHAR(10))
BEGIN
  SELECT numcuota, fecprograc, monto, id_documento, id_registro, id_refinac
    FROM cja_refinac_cuotas
   WHERE id_refinac = TRIM(p_id_refinac)
   ORDER BY numcuota, id_registro;
END $$

-- ---------------------------------------------------------------- session figures

-- The one rule of a document's direction in the cash: an income document ("I") brings money in,
-- an expense ("E") takes it out; any other kind moves none (sentido null). A credit note ("N")
-- is one of those: it offsets a document that stays valid but whose lines the cancellation took
-- out of their session ("XXXXXXXXXX"), so the pair moves nothing wherever both would be read.
-- Every query, print and posting that tells income from outflow reads the documents through
-- this view (merged into the query: no extra read) and leaves out the detached lines.
CREATE OR REPLACE VIEW cja_documentos AS
SELECT h.*, CASE h.tipo_documento WHEN 'I' THEN 'I' WHEN 'E' THEN 'E' END AS sentido
  FROM ctb_docemitidos_cab h $$

-- The same rule for a fund's own movements: "I" in, "E" out, any other kind none.
CREATE OR REPLACE VIEW cja_movimientos_fondo AS
SELECT m.id_registro, m.id_fondocab, m.tipo_movim, m.monto, m.id_concepto, m.id_detrecibo, m.fecmov, m.id_cabmov,
       m.id_control, CASE m.tipo_movim WHEN 'I' THEN 'I' WHEN 'E' THEN 'E' END AS sentido
  FROM cja_fondoopera_det m $$

-- Every money movement of a session, signed: the valid lines (line and document not cancelled) of
-- the documents issued against the session, by cja_documentos; and the fund movements that the
-- order-payment screens write in it, by cja_movimientos_fondo. A payment is one or the other, never both.
-- The two halves stay apart (mergeable into a query that names its sessions); cja_dinero_sesion
-- joins them.
CREATE OR REPLACE VIEW cja_dinero_documentos AS
SELECT l.id_control, IF(h.sentido = 'I', l.total, 0) AS ingreso, IF(h.sentido = 'E', l.total, 0) AS egreso
  FROM ctb_docemitidos_det l
  JOIN cja_documentos h ON h.id_documento = l.id_documento
 WHERE l.estado = 1 AND h.estado = 1 AND l.id_control <> '' $$

CREATE OR REPLACE VIEW cja_dinero_movimientos AS
SELECT m.id_control, IF(m.sentido = 'I', m.monto, 0) AS ingreso, IF(m.sentido = 'E', m.monto, 0) AS egreso
  FROM cja_movimientos_fondo m
 WHERE m.id_control <> '' $$

CREATE OR REPLACE VIEW cja_dinero_sesion AS
SELECT id_control, ingreso, egreso FROM cja_dinero_documentos
UNION ALL
SELECT id_control, ingreso, egreso FROM cja_dinero_movimientos $$

-- A session's figures, grouped by session: a query of one session (id_control = value) reads only
-- its rows. A query of many sessions (a fund's) joins its sessions to the two halves instead, since
-- the server would build this view for every session.
CREATE OR REPLACE VIEW cja_cifras_sesion AS
SELECT id_control, ROUND(SUM(ingreso), 2) AS ingresos, ROUND(SUM(egreso), 2) AS egresos
  FROM cja_dinero_sesion
 GROUP BY id_control $$

-- ---------------------------------------------------------------- the fund's stored balance

-- What an issued document's lines hold in their funds: the lines a real session counts
-- (cja_dinero_documentos; a line taken out of its session, "XXXXXXXXXX", counts in none), signed
-- by the document's direction. The fund's `saldo_actual` moves by exactly what a step changes
-- here, so it stays the opening plus what the sessions of the fund counted.
CREATE OR REPLACE VIEW cja_dinero_fondo_documentos AS
SELECT l.id_documento, l.id_caja AS id_fondo,
       CASE h.sentido WHEN 'I' THEN l.total WHEN 'E' THEN -l.total ELSE 0 END AS monto
  FROM ctb_docemitidos_det l
  JOIN cja_documentos h ON h.id_documento = l.id_documento
 WHERE l.estado = 1 AND h.estado = 1 AND l.id_control NOT IN ('', 'XXXXXXXXXX') AND l.id_caja <> '' $$

-- What one or two documents (the second may be empty) hold in each fund now, as a JSON array of
-- [fund, amount as text], read before a step changes them; cja_mover_fondos_documentos moves the
-- funds by what changed since.
DROP FUNCTION IF EXISTS cja_fondos_documentos $$
CREATE FUNCTION cja_fondos_documentos(p_doc1 VARCHAR(10), p_doc2 VARCHAR(10)) RETURNS LONGTEXT READS SQL DATA
BEGIN
  RETURN (SELECT IFNULL(JSON_ARRAYAGG(JSON_ARRAY(id_fondo, CAST(monto AS CHAR))), '[]')
            FROM (SELECT id_fondo, SUM(monto) AS monto FROM cja_dinero_fondo_documentos
                   WHERE id_documento IN (p_doc1, p_doc2) GROUP BY id_fondo) x);
END $$

-- A session (refused when closed, shared lock) and then its fund (cja_bloquear_fondo), for a step
-- that writes a cash document record by record and moves the fund at its end.
DROP PROCEDURE IF EXISTS cja_bloquear_caja_y_fondo $$
CREATE PROCEDURE cja_bloquear_caja_y_fondo(IN p_id_control VARCHAR(10), IN p_id_fondo VARCHAR(3))
BEGIN
  CALL cja_verificar_caja_abierta(TRIM(p_id_control));
  CALL cja_bloquear_fondo(TRIM(p_id_fondo));
END $$

-- Locks, in key order, the funds a document's lines name (the fund's place in the money paths'
-- lock order: after the sessions, before the counters), so the move at the end of the step waits
-- for no one.
DROP PROCEDURE IF EXISTS cja_bloquear_fondos_documento $$
CREATE PROCEDURE cja_bloquear_fondos_documento(IN p_id_documento VARCHAR(10))
BEGIN
  DECLARE v_cuenta INT;
  SELECT COUNT(*) INTO v_cuenta FROM cja_fondoopera_cab
   WHERE id_fondo IN (SELECT id_caja FROM ctb_docemitidos_det WHERE id_documento = p_id_documento AND id_caja <> '')
   ORDER BY id_fondo FOR UPDATE;
END $$

-- Moves each fund's stored balance by what the documents now hold in it minus what they held
-- (p_antes, from cja_fondos_documentos), inside the caller's transaction.
DROP PROCEDURE IF EXISTS cja_mover_fondos_documentos $$
CREATE PROCEDURE cja_mover_fondos_documentos(IN p_antes LONGTEXT, IN p_doc1 VARCHAR(10), IN p_doc2 VARCHAR(10))
BEGIN
  UPDATE cja_fondoopera_cab f
    JOIN (SELECT id_fondo, SUM(monto) AS monto
            FROM (SELECT j.id_fondo, -j.monto AS monto
                    FROM JSON_TABLE(IFNULL(p_antes, '[]'), '$[*]' COLUMNS (id_fondo VARCHAR(3) PATH '$[0]',
                                                                        monto DECIMAL(16,6) PATH '$[1]')) j
                  UNION ALL
                  SELECT id_fondo, monto FROM cja_dinero_fondo_documentos WHERE id_documento IN (p_doc1, p_doc2)) m
           GROUP BY id_fondo HAVING SUM(monto) <> 0) d ON d.id_fondo = f.id_fondo
     SET f.saldo_actual = f.saldo_actual + d.monto;
END $$

-- The amount with which a fund's latest closed session ended; a fund never closed: its own
-- opening amount. Called once per statement, never per row.
DROP FUNCTION IF EXISTS cja_monto_ultimo_cierre $$
CREATE FUNCTION cja_monto_ultimo_cierre(p_id_fondo VARCHAR(3)) RETURNS DECIMAL(12,2) READS SQL DATA
BEGIN
  DECLARE v_monto DECIMAL(12,2) DEFAULT NULL;
  SELECT monto_cierre INTO v_monto FROM cja_control_caja
   WHERE id_fondo = p_id_fondo AND estado = 0
   ORDER BY fecha_cierre DESC, hora_cierre DESC, id_control DESC LIMIT 1;
  IF v_monto IS NULL THEN
    SELECT ROUND(monto_apertura, 2) INTO v_monto FROM cja_fondoopera_cab WHERE id_fondo = p_id_fondo;
  END IF;
  RETURN v_monto;
END $$

-- ---------------------------------------------------------------- funds and sessions

-- The funds with an open session: the key is the session, a bar and the fund.
DROP PROCEDURE IF EXISTS cja_fondos_aperturados $$
CREATE PROCEDURE cja_fondos_aperturados()
BEGIN
  SELECT f.descripcion AS desc_fondo, CONCAT(c.id_control, '|', c.id_fondo) AS id_ctrlfondo,
         c.id_control, c.id_fondo, c.fecha_apertura, c.id_usuario
    FROM cja_control_caja c
    JOIN cja_fondoopera_cab f ON f.id_fondo = c.id_fondo
   WHERE c.fondo_abierto IS NOT NULL
   ORDER BY f.descripcion, c.id_fondo;
END $$

-- The funds that may be opened: active, without an open session.
DROP PROCEDURE IF EXISTS cja_fondos_no_aperturados $$
CREATE PROCEDURE cja_fondos_no_aperturados()
BEGIN
  SELECT f.descripcion, f.id_fondo, f.tipo
    FROM cja_fondoopera_cab f
    LEFT JOIN cja_control_caja c ON c.fondo_abierto = f.id_fondo
   WHERE f.estado = 1 AND c.id_control IS NULL
   ORDER BY f.descripcion, f.id_fondo;
END $$

-- A new fund with its kind: the creation screen's nine values in one statement.
DROP PROCEDURE IF EXISTS cja_crear_fondo $$
CREATE PROCEDURE cja_crear_fondo(IN pidfondo VARCHAR(3), IN pdescripcion VARCHAR(120),
  IN pfecapertura DATE, IN pmontoapertura DECIMAL(16,6), IN psaldoactual DECIMAL(16,6),
  IN puserresponsable VARCHAR(10), IN pfeccierre DATE, IN pestado INT, IN ptipo CHAR(1))
BEGIN
  INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, fec_apertura, monto_apertura, saldo_actual,
                                  user_responsable, fec_cierre, estado, tipo)
    VALUES (pidfondo, pdescripcion, pfecapertura, pmontoapertura, psaldoactual, puserresponsable, pfeccierre,
            pestado, ptipo);
END $$

-- Record procedures of the sessions, by hand: the table's ten columns (the open-fund key is the
-- server's own).
DROP PROCEDURE IF EXISTS cjacontrolcaja_Insertar $$
CREATE PROCEDURE cjacontrolcaja_Insertar(IN pidcontrol VARCHAR(10), IN pidfondo VARCHAR(3), IN pfechaapertura DATE,
  IN pfechacierre DATE, IN phoraapertura VARCHAR(5), IN phoracierre VARCHAR(5), IN pmontoapertura DECIMAL(12,2),
  IN pmontocierre DECIMAL(12,2), IN pidusuario VARCHAR(10), IN pestado INT)
BEGIN
  INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, fecha_cierre, hora_apertura, hora_cierre,
                                monto_apertura, monto_cierre, id_usuario, estado)
    VALUES (pidcontrol, pidfondo, pfechaapertura, pfechacierre, phoraapertura, phoracierre, pmontoapertura,
            pmontocierre, pidusuario, pestado);
END $$

DROP PROCEDURE IF EXISTS cjacontrolcaja_Modificar $$
CREATE PROCEDURE cjacontrolcaja_Modificar(IN pidcontrol VARCHAR(10), IN pidfondo VARCHAR(3), IN pfechaapertura DATE,
  IN pfechacierre DATE, IN phoraapertura VARCHAR(5), IN phoracierre VARCHAR(5), IN pmontoapertura DECIMAL(12,2),
  IN pmontocierre DECIMAL(12,2), IN pidusuario VARCHAR(10), IN pestado INT)
BEGIN
  UPDATE cja_control_caja
     SET id_fondo = pidfondo, fecha_apertura = pfechaapertura, fecha_cierre = pfechacierre,
         hora_apertura = phoraapertura, hora_cierre = phoracierre, monto_apertura = pmontoapertura,
         monto_cierre = pmontocierre, id_usuario = pidusuario, estado = pestado
   WHERE id_control = pidcontrol;
END $$

DROP PROCEDURE IF EXISTS cjacontrolcaja_Listado $$
CREATE PROCEDURE cjacontrolcaja_Listado()
BEGIN
  SELECT id_control, id_fondo, fecha_apertura, fecha_cierre, hora_apertura, hora_cierre, monto_apertura,
         monto_cierre, id_usuario, estado
    FROM cja_control_caja ORDER BY id_control;
END $$

DROP PROCEDURE IF EXISTS cjacontrolcaja_ObtenerxId $$
CREATE PROCEDURE cjacontrolcaja_ObtenerxId(IN pidcontrol VARCHAR(10))
BEGIN
  SELECT id_control, id_fondo, fecha_apertura, fecha_cierre, hora_apertura, hora_cierre, monto_apertura,
         monto_cierre, id_usuario, estado
    FROM cja_control_caja WHERE id_control = TRIM(pidcontrol);
END $$

-- The daily opening, in one transaction with the fund locked: an unknown or inactive fund, a
-- fund that already has an open session, and an amount that is no longer the fund's latest
-- closing (the fund was opened and closed since the screen read it) are refused, nothing written.
DROP PROCEDURE IF EXISTS cja_aperturar_caja $$
CREATE PROCEDURE cja_aperturar_caja(IN pidcontrol VARCHAR(10), IN pidfondo VARCHAR(3), IN pfechaapertura DATE,
  IN phoraapertura VARCHAR(5), IN pmontoapertura DECIMAL(12,2), IN pidusuario VARCHAR(10))
BEGIN
  DECLARE v_estado INT DEFAULT NULL;
  DECLARE v_abiertas INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  -- An identifier already taken (its counter behind the rows) is said in words, not as a key error.
  DECLARE EXIT HANDLER FOR 1062 BEGIN ROLLBACK; SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La caja no se registró: su identificador ya existe (el contador CJA14 está detrás de las cajas registradas)'; END;
  START TRANSACTION;
  SELECT estado INTO v_estado FROM cja_fondoopera_cab WHERE id_fondo = TRIM(pidfondo) FOR UPDATE;
  IF v_estado IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El fondo de operaciones no existe';
  END IF;
  IF v_estado <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El fondo de operaciones no está activo';
  END IF;
  SELECT COUNT(*) INTO v_abiertas FROM cja_control_caja WHERE fondo_abierto = TRIM(pidfondo) FOR UPDATE;
  IF v_abiertas > 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El fondo ya tiene una caja aperturada';
  END IF;
  IF cja_monto_ultimo_cierre(TRIM(pidfondo)) <> pmontoapertura THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'El saldo de apertura ya no es el del último cierre del fondo; vuelva a elegir el fondo';
  END IF;
  INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, fecha_cierre, hora_apertura, hora_cierre,
                                monto_apertura, monto_cierre, id_usuario, estado)
    VALUES (pidcontrol, TRIM(pidfondo), pfechaapertura, DATE '1900-01-01', phoraapertura, '', pmontoapertura, 0,
            pidusuario, 1);
  COMMIT;
END $$

-- The open sessions a user may close or count: those the user opened.
DROP PROCEDURE IF EXISTS cjas_x_cerrar_x_usuario $$
CREATE PROCEDURE cjas_x_cerrar_x_usuario(IN p_id_usuario VARCHAR(10))
BEGIN
  SELECT f.descripcion AS fondo, c.id_control, c.id_fondo, c.fecha_apertura, c.hora_apertura, c.monto_apertura
    FROM cja_control_caja c
    JOIN cja_fondoopera_cab f ON f.id_fondo = c.id_fondo
   WHERE c.id_usuario = TRIM(p_id_usuario) AND c.estado = 1
   ORDER BY f.descripcion, c.id_control;
END $$

-- The user's sessions still open from a day before the server's today.
DROP PROCEDURE IF EXISTS verificar_caja_sin_cerrar_anterior $$
CREATE PROCEDURE verificar_caja_sin_cerrar_anterior(IN p_id_usuario VARCHAR(10))
BEGIN
  SELECT c.id_control, c.id_fondo, c.fecha_apertura
    FROM cja_control_caja c
   WHERE c.id_usuario = TRIM(p_id_usuario) AND c.estado = 1 AND c.fecha_apertura < CURDATE();
END $$

-- The user's sessions open now, of any day.
DROP PROCEDURE IF EXISTS verificar_caja_abierta_actual $$
CREATE PROCEDURE verificar_caja_abierta_actual(IN p_id_usuario VARCHAR(10))
BEGIN
  SELECT c.id_control, c.id_fondo, c.fecha_apertura
    FROM cja_control_caja c
   WHERE c.id_usuario = TRIM(p_id_usuario) AND c.estado = 1;
END $$

-- The fund's latest closing; a fund never closed gives the empty date and its own opening amount.
DROP PROCEDURE IF EXISTS cja_ultimo_cierre $$
CREATE PROCEDURE cja_ultimo_cierre(IN p_id_fondo VARCHAR(3))
BEGIN
  DECLARE v_fecha DATE DEFAULT NULL;
  DECLARE v_hora VARCHAR(5) DEFAULT '';
  DECLARE v_id VARCHAR(10) DEFAULT '';
  SELECT fecha_cierre, hora_cierre, id_control INTO v_fecha, v_hora, v_id FROM cja_control_caja
   WHERE id_fondo = TRIM(p_id_fondo) AND estado = 0
   ORDER BY fecha_cierre DESC, hora_cierre DESC, id_control DESC LIMIT 1;
  SELECT IFNULL(v_fecha, DATE '1900-01-01') AS fecha_cierre, cja_monto_ultimo_cierre(f.id_fondo) AS monto_cierre,
         IFNULL(v_hora, '') AS hora_cierre, IFNULL(v_id, '') AS id_control
    FROM cja_fondoopera_cab f WHERE f.id_fondo = TRIM(p_id_fondo);
END $$

-- The periods in which the fund has sessions, newest first.
DROP PROCEDURE IF EXISTS cja_periodos_control_caja $$
CREATE PROCEDURE cja_periodos_control_caja(IN p_id_fondo VARCHAR(3))
BEGIN
  SELECT IFNULL(TRIM(pe.nomperiodo), q.id_texto) AS nombre_periodo, CAST(q.id_texto AS UNSIGNED) AS id_periodo
    FROM (SELECT DISTINCT DATE_FORMAT(fecha_apertura, '%Y%m') AS id_texto
            FROM cja_control_caja WHERE id_fondo = TRIM(p_id_fondo)) q
    LEFT JOIN prg_periodo pe ON pe.id_periodo = q.id_texto
   ORDER BY q.id_texto DESC;
END $$

-- Every fund with its state and responsible, for the closings' query.
DROP PROCEDURE IF EXISTS cja_fondosoperaciones_cierres $$
CREATE PROCEDURE cja_fondosoperaciones_cierres()
BEGIN
  SELECT f.descripcion, f.id_fondo, f.tipo, f.estado, IF(f.estado = 1, 'ACTIVO', 'INACTIVO') AS desc_estado,
         f.fec_apertura, f.fec_cierre,
         IFNULL(cja_nombre_usuario(CONCAT_WS(' ', s.nombres, s.apepat, s.apemat), u.nombre_usuario), '') AS responsable,
         IFNULL(k.descripcion, '') AS cargo_respons
    FROM cja_fondoopera_cab f
    LEFT JOIN seg_usuarios u ON u.id_usuario = f.user_responsable
    LEFT JOIN gen_personal s ON s.numdni = u.id_personal
    LEFT JOIN gen_cargos k ON k.id_cargo = s.id_cargo
   ORDER BY f.descripcion, f.id_fondo;
END $$

-- Every session of the fund with its figures, newest first.
DROP PROCEDURE IF EXISTS cja_cierres_x_fondo $$
CREATE PROCEDURE cja_cierres_x_fondo(IN p_id_fondo VARCHAR(3))
BEGIN
  SELECT DATE_FORMAT(c.fecha_apertura, '%Y%m') AS id_periodo, IFNULL(TRIM(pe.nomperiodo), '') AS periodo,
         IFNULL(cja_nombre_usuario(CONCAT_WS(' ', s.nombres, s.apepat, s.apemat), u.nombre_usuario), '') AS responsable,
         c.fecha_apertura, c.hora_apertura, c.fecha_cierre, c.hora_cierre, c.monto_apertura,
         IFNULL(v.ingresos, 0) AS ingresos, IFNULL(v.egresos, 0) AS egresos, c.monto_cierre, c.id_control
    FROM cja_control_caja c
    LEFT JOIN (SELECT x.id_control, ROUND(SUM(x.ingreso), 2) AS ingresos, ROUND(SUM(x.egreso), 2) AS egresos
                 FROM (SELECT d.* FROM cja_control_caja s JOIN cja_dinero_documentos d ON d.id_control = s.id_control
                        WHERE s.id_fondo = TRIM(p_id_fondo)
                       UNION ALL
                       SELECT d.* FROM cja_control_caja s JOIN cja_dinero_movimientos d ON d.id_control = s.id_control
                        WHERE s.id_fondo = TRIM(p_id_fondo)) x
                GROUP BY x.id_control) v
           ON v.id_control = c.id_control
    LEFT JOIN prg_periodo pe ON pe.id_periodo = DATE_FORMAT(c.fecha_apertura, '%Y%m')
    LEFT JOIN seg_usuarios u ON u.id_usuario = c.id_usuario
    LEFT JOIN gen_personal s ON s.numdni = u.id_personal
   WHERE c.id_fondo = TRIM(p_id_fondo)
   ORDER BY c.fecha_apertura DESC, c.hora_apertura DESC, c.id_control DESC;
END $$

-- The fund's sessions opened in the period (yyyymm), oldest first.
DROP PROCEDURE IF EXISTS cja_cierres_x_fondo_periodo $$
CREATE PROCEDURE cja_cierres_x_fondo_periodo(IN p_id_fondo VARCHAR(3), IN p_id_periodo VARCHAR(6))
BEGIN
  DECLARE v_desde DATE DEFAULT STR_TO_DATE(CONCAT(TRIM(p_id_periodo), '01'), '%Y%m%d');
  SELECT c.fecha_apertura, c.hora_apertura, c.monto_apertura, IFNULL(v.ingresos, 0) AS ingresos,
         IFNULL(v.egresos, 0) AS egresos, c.monto_cierre, c.fecha_cierre, c.hora_cierre, c.id_control
    FROM cja_control_caja c
    LEFT JOIN (SELECT x.id_control, ROUND(SUM(x.ingreso), 2) AS ingresos, ROUND(SUM(x.egreso), 2) AS egresos
                 FROM (SELECT d.* FROM cja_control_caja s JOIN cja_dinero_documentos d ON d.id_control = s.id_control
                        WHERE s.id_fondo = TRIM(p_id_fondo) AND s.fecha_apertura >= v_desde
                          AND s.fecha_apertura < v_desde + INTERVAL 1 MONTH
                       UNION ALL
                       SELECT d.* FROM cja_control_caja s JOIN cja_dinero_movimientos d ON d.id_control = s.id_control
                        WHERE s.id_fondo = TRIM(p_id_fondo) AND s.fecha_apertura >= v_desde
                          AND s.fecha_apertura < v_desde + INTERVAL 1 MONTH) x
                GROUP BY x.id_control) v
           ON v.id_control = c.id_control
   WHERE c.id_fondo = TRIM(p_id_fondo) AND c.fecha_apertura >= v_desde
     AND c.fecha_apertura < v_desde + INTERVAL 1 MONTH
   ORDER BY c.fecha_apertura, c.hora_apertura, c.id_control;
END $$

-- The fund's sessions, as stored.
DROP PROCEDURE IF EXISTS ctrcja_controles_x_fondo $$
CREATE PROCEDURE ctrcja_controles_x_fondo(IN p_id_fondo VARCHAR(3))
BEGIN
  SELECT id_control, id_fondo, fecha_apertura, fecha_cierre, hora_apertura, hora_cierre, monto_apertura,
         monto_cierre, id_usuario, estado
    FROM cja_control_caja WHERE id_fondo = TRIM(p_id_fondo)
   ORDER BY fecha_apertura DESC, id_control DESC;
END $$

-- One row per document moved through the fund's sessions, with the session's share of it.
DROP PROCEDURE IF EXISTS ctrcaja_movimientos_x_control $$
CREATE PROCEDURE ctrcaja_movimientos_x_control(IN p_id_fondo VARCHAR(3))
BEGIN
  SELECT h.sentido AS opera, MIN(l.fecmovcj) AS fecmov,
         IFNULL(t.descripcion, h.id_doctrib) AS doc_emitido, h.serie AS ser_doc, h.correlativo AS cor_doc,
         h.razsocial AS razon_social, h.total AS total_documento,
         CAST((SELECT COUNT(*) FROM gen_archivos a WHERE a.id_documento = h.id_documento) AS CHAR) AS archivos,
         l.id_control, h.id_documento
    FROM cja_control_caja c
    JOIN ctb_docemitidos_det l ON l.id_control = c.id_control AND l.estado = 1
    JOIN cja_documentos h ON h.id_documento = l.id_documento AND h.estado = 1 AND h.sentido IS NOT NULL
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
   WHERE c.id_fondo = TRIM(p_id_fondo)
   GROUP BY l.id_control, h.id_documento
   ORDER BY fecmov, h.id_documento;
END $$

-- A document's lines; the first five columns are what the detail grid shows.
DROP PROCEDURE IF EXISTS cja_detalle_documento $$
CREATE PROCEDURE cja_detalle_documento(IN p_id_documento VARCHAR(10))
BEGIN
  SELECT l.id_concepto, TRIM(CONCAT(l.desc_concepto, ' ', l.adicional_concepto)) AS concepto, l.subtotal,
         l.impuesto, l.total,
         CONCAT(IFNULL(t.descripcion, h.id_doctrib), ' ', h.serie, '-', h.correlativo) AS documento, l.id_registro
    FROM ctb_docemitidos_det l
    JOIN ctb_docemitidos_cab h ON h.id_documento = l.id_documento
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
   WHERE l.id_documento = TRIM(p_id_documento)
   ORDER BY l.id_registro;
END $$

-- ---------------------------------------------------------------- closing figures

-- What the session must hold: opening + income − outflow, and the fund's kind.
DROP PROCEDURE IF EXISTS cja_precalc_cierre $$
CREATE PROCEDURE cja_precalc_cierre(IN p_id_control VARCHAR(10))
BEGIN
  DECLARE v_ingresos DECIMAL(14,2) DEFAULT 0;
  DECLARE v_egresos DECIMAL(14,2) DEFAULT 0;
  SELECT IFNULL(SUM(ingresos), 0), IFNULL(SUM(egresos), 0) INTO v_ingresos, v_egresos
    FROM cja_cifras_sesion WHERE id_control = TRIM(p_id_control);
  SELECT c.fecha_apertura, c.hora_apertura, c.monto_apertura, v_ingresos AS ingresos,
         v_egresos AS egresos,
         c.monto_apertura + v_ingresos - v_egresos AS mcierre, f.tipo, c.id_fondo, c.estado
    FROM cja_control_caja c
    JOIN cja_fondoopera_cab f ON f.id_fondo = c.id_fondo
   WHERE c.id_control = TRIM(p_id_control);
END $$

-- The older closing's figures (and the closing print's).
DROP PROCEDURE IF EXISTS rpt_cierre_caja $$
CREATE PROCEDURE rpt_cierre_caja(IN p_id_control VARCHAR(10))
BEGIN
  DECLARE v_ingresos DECIMAL(14,2) DEFAULT 0;
  DECLARE v_egresos DECIMAL(14,2) DEFAULT 0;
  SELECT IFNULL(SUM(ingresos), 0), IFNULL(SUM(egresos), 0) INTO v_ingresos, v_egresos
    FROM cja_cifras_sesion WHERE id_control = TRIM(p_id_control);
  SELECT c.fecha_apertura AS fec_apertura, c.hora_apertura AS hor_apertura, c.monto_apertura,
         v_ingresos AS ingreso, v_egresos AS egreso, f.descripcion AS desc_fondo,
         c.fecha_cierre AS fec_cierre, c.hora_cierre AS hor_cierre, c.monto_cierre, c.id_control, f.tipo
    FROM cja_control_caja c
    JOIN cja_fondoopera_cab f ON f.id_fondo = c.id_fondo
   WHERE c.id_control = TRIM(p_id_control);
END $$

-- One row per valid line of each document of the session, the document and the session repeated,
-- then one per fund movement of the session (an order paid at the cash desk: its cash-movement id
-- stands for the document, the order for its number); a session without either gives one row with
-- its figures and no document (id_documento null).
DROP PROCEDURE IF EXISTS cja_detalle_cierre $$
CREATE PROCEDURE cja_detalle_cierre(IN p_id_control VARCHAR(10))
BEGIN
  SELECT x.id_documento, x.tipo_doc, x.tipo_movimiento, x.documento, x.serie, x.correlativo, x.razsocial,
         x.total_afecto, x.total_inafecto, x.total_exonerado, x.total_impuesto, x.total_documento, x.descripcion,
         x.afecto, x.inafecto, x.exonerado, x.impuesto, x.total,
         f.descripcion AS desc_fondo, f.user_responsable AS user_respons_fondo,
         IFNULL(cja_nombre_usuario(CONCAT_WS(' ', sf.nombres, sf.apepat, sf.apemat), uf.nombre_usuario), '')
           AS nomape_respons_fondo,
         c.id_usuario AS user_respons_control,
         IFNULL(cja_nombre_usuario(CONCAT_WS(' ', sc.nombres, sc.apepat, sc.apemat), uc.nombre_usuario), '')
           AS nomape_respons_control,
         c.fecha_apertura, c.hora_apertura, c.fecha_cierre, c.hora_cierre, c.monto_apertura, c.monto_cierre,
         c.id_control
    FROM cja_control_caja c
    JOIN cja_fondoopera_cab f ON f.id_fondo = c.id_fondo
    LEFT JOIN seg_usuarios uf ON uf.id_usuario = f.user_responsable
    LEFT JOIN gen_personal sf ON sf.numdni = uf.id_personal
    LEFT JOIN seg_usuarios uc ON uc.id_usuario = c.id_usuario
    LEFT JOIN gen_personal sc ON sc.numdni = uc.id_personal
    LEFT JOIN (
      SELECT 1 AS origen, l.id_control, h.id_documento, h.sentido AS tipo_doc,
             CASE h.tipo_documento WHEN 'I' THEN 'INGRESO' WHEN 'N' THEN 'NOTA DE CREDITO' WHEN 'E' THEN 'EGRESO' END
               AS tipo_movimiento,
             IFNULL(t.descripcion, h.id_doctrib) AS documento, h.serie, h.correlativo, h.razsocial,
             h.subtotal AS total_afecto, h.total_inafecto, h.total_exonerado, h.impuesto AS total_impuesto,
             h.total AS total_documento, TRIM(CONCAT(l.desc_concepto, ' ', l.adicional_concepto)) AS descripcion,
             l.subtotal AS afecto, l.inafecto, l.exonerado, l.impuesto, l.total, l.id_registro
        FROM ctb_docemitidos_det l
        JOIN cja_documentos h ON h.id_documento = l.id_documento AND h.estado = 1 AND h.sentido IS NOT NULL
        LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
       WHERE l.id_control = TRIM(p_id_control) AND l.estado = 1
      UNION ALL
      SELECT 2, m.id_control, m.id_cabmov, m.sentido, IF(m.sentido = 'I', 'INGRESO', 'EGRESO'),
             'ORDEN DE COBRO', IFNULL(o.serie, ''), IFNULL(o.correlativo, ''),
             IFNULL(NULLIF(TRIM(o.rsocial), ''), TRIM(CONCAT_WS(' ', p.apepat, p.apemat, p.nombres))),
             0, g.total, 0, 0, g.total, IFNULL(k.desc_larga, ''), 0, m.monto, 0, 0, m.monto, m.id_registro
        FROM cja_movimientos_fondo m
        JOIN (SELECT id_cabmov, SUM(monto) AS total FROM cja_fondoopera_det
               WHERE id_control = TRIM(p_id_control) GROUP BY id_cabmov) g ON g.id_cabmov = m.id_cabmov
        LEFT JOIN cja_recibo_det d ON d.id_registro = m.id_detrecibo
        LEFT JOIN cja_recibo_cab o ON o.id_registro = d.id_cabecera
        LEFT JOIN gen_personas p ON p.id_persona = o.id_persona
        LEFT JOIN cja_conceptos k ON k.id_concepto = m.id_concepto
       WHERE m.id_control = TRIM(p_id_control)) x ON x.id_control = c.id_control
   WHERE c.id_control = TRIM(p_id_control)
   ORDER BY x.origen, x.tipo_doc DESC, x.id_documento, x.id_registro;
END $$

-- The closing print's header: the session, its fund and people, its figures, and its count
-- "C" (counted total, adjustment, amount declared): a positive adjustment is money missing, a
-- negative one money over, and the header says which.
DROP PROCEDURE IF EXISTS cja_cierre_caja_cabecera $$
CREATE PROCEDURE cja_cierre_caja_cabecera(IN p_id_control VARCHAR(10))
BEGIN
  DECLARE v_ingresos DECIMAL(14,2) DEFAULT 0;
  DECLARE v_egresos DECIMAL(14,2) DEFAULT 0;
  SELECT IFNULL(SUM(ingresos), 0), IFNULL(SUM(egresos), 0) INTO v_ingresos, v_egresos
    FROM cja_cifras_sesion WHERE id_control = TRIM(p_id_control);
  SELECT c.id_control, f.descripcion AS desc_fondo, f.tipo,
         IFNULL(cja_nombre_usuario(CONCAT_WS(' ', s.nombres, s.apepat, s.apemat), u.nombre_usuario), '') AS responsable,
         c.fecha_apertura, c.hora_apertura, c.fecha_cierre, c.hora_cierre, c.monto_apertura,
         v_ingresos AS ingresos, v_egresos AS egresos,
         c.monto_apertura + v_ingresos - v_egresos AS mcierre, c.monto_cierre,
         IFNULL(d.ajuste, 0) AS ajuste, IFNULL(d.monto_total, 0) AS monto_total,
         IFNULL(d.monto_cierre, 0) AS monto_conteo,
         CASE WHEN d.id_registro IS NULL THEN 'SIN CONTEO DE DINERO'
              WHEN d.ajuste > 0 THEN CONCAT('FALTANTE DE S/. ', d.ajuste)
              WHEN d.ajuste < 0 THEN CONCAT('SOBRANTE DE S/. ', -d.ajuste)
              ELSE 'CONTEO CONFORME' END AS resultado
    FROM cja_control_caja c
    JOIN cja_fondoopera_cab f ON f.id_fondo = c.id_fondo
    LEFT JOIN seg_usuarios u ON u.id_usuario = c.id_usuario
    LEFT JOIN gen_personal s ON s.numdni = u.id_personal
    LEFT JOIN cja_detalle_cierre_caja d ON d.tipo = 'C' AND d.id_control = c.id_control
   WHERE c.id_control = TRIM(p_id_control);
END $$

-- The session's documents, one row each, with the session's share of their lines, then its order
-- payments at the cash desk, one row per cash movement.
DROP PROCEDURE IF EXISTS cja_cierre_caja_detalle $$
CREATE PROCEDURE cja_cierre_caja_detalle(IN p_id_control VARCHAR(10))
BEGIN
  SELECT x.sernum, x.tipo_doctributario, x.razsocial, x.operacion, x.total_doc, x.id_documento
    FROM (SELECT CONCAT(h.serie, '-', h.correlativo) AS sernum, IFNULL(t.descripcion, h.id_doctrib) AS tipo_doctributario,
                 h.razsocial, IF(h.sentido = 'I', 'INGRESO', 'EGRESO') AS operacion,
                 ROUND(SUM(l.total), 2) AS total_doc, h.id_documento, 1 AS origen
            FROM ctb_docemitidos_det l
            JOIN cja_documentos h ON h.id_documento = l.id_documento AND h.estado = 1
            LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
           WHERE l.id_control = TRIM(p_id_control) AND l.estado = 1 AND h.sentido IS NOT NULL
           GROUP BY h.id_documento
          UNION ALL
          SELECT IFNULL(CONCAT(MAX(o.serie), '-', MAX(o.correlativo)), m.id_cabmov), 'ORDEN DE COBRO',
                 IFNULL(MAX(NULLIF(TRIM(o.rsocial), '')), MAX(TRIM(CONCAT_WS(' ', p.apepat, p.apemat, p.nombres)))),
                 IF(m.sentido = 'I', 'INGRESO', 'EGRESO'), ROUND(SUM(m.monto), 2), m.id_cabmov, 2
            FROM cja_movimientos_fondo m
            LEFT JOIN cja_recibo_det d ON d.id_registro = m.id_detrecibo
            LEFT JOIN cja_recibo_cab o ON o.id_registro = d.id_cabecera
            LEFT JOIN gen_personas p ON p.id_persona = o.id_persona
           WHERE m.id_control = TRIM(p_id_control)
           GROUP BY m.id_cabmov, m.sentido) x
   ORDER BY x.operacion DESC, x.origen, x.id_documento;
END $$

-- A discount logged: the seven fields its callers send, stamped with the session in which its
-- cashier works (the latest opened of that user's open sessions); a user without an open session
-- grants none, since no closing would show it.
DROP PROCEDURE IF EXISTS cjabitacoradescuentos_Insertar $$
CREATE PROCEDURE cjabitacoradescuentos_Insertar(IN pidregistro VARCHAR(10), IN pidregorigendscto VARCHAR(10),
  IN pidregdescuento VARCHAR(10), IN pjustifica VARCHAR(245), IN piduser VARCHAR(10), IN pfecregistro DATE,
  IN phora VARCHAR(5))
BEGIN
  DECLARE v_control VARCHAR(10) DEFAULT NULL;
  SELECT id_control INTO v_control FROM cja_control_caja
   WHERE id_usuario = TRIM(piduser) AND estado = 1
   ORDER BY fecha_apertura DESC, hora_apertura DESC, id_control DESC LIMIT 1;
  IF v_control IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existen cajas aperturadas del usuario: el descuento no se puede registrar';
  END IF;
  INSERT INTO cja_bitacora_descuentos (id_registro, id_reg_origen_dscto, id_reg_descuento, justifica, id_user,
                                       fecregistro, hora, id_control)
    VALUES (pidregistro, pidregorigendscto, pidregdescuento, pjustifica, piduser, pfecregistro, phora, v_control);
END $$

-- A change keeps the session the discount was granted in.
DROP PROCEDURE IF EXISTS cjabitacoradescuentos_Modificar $$
CREATE PROCEDURE cjabitacoradescuentos_Modificar(IN pidregistro VARCHAR(10), IN pidregorigendscto VARCHAR(10),
  IN pidregdescuento VARCHAR(10), IN pjustifica VARCHAR(245), IN piduser VARCHAR(10), IN pfecregistro DATE,
  IN phora VARCHAR(5))
BEGIN
  UPDATE cja_bitacora_descuentos
     SET id_reg_origen_dscto = pidregorigendscto, id_reg_descuento = pidregdescuento, justifica = pjustifica,
         id_user = piduser, fecregistro = pfecregistro, hora = phora
   WHERE id_registro = pidregistro;
END $$

-- The discounts granted in a session.
DROP PROCEDURE IF EXISTS cja_cierre_caja_descuentos $$
CREATE PROCEDURE cja_cierre_caja_descuentos(IN p_id_control VARCHAR(10))
BEGIN
  SELECT IFNULL(CONCAT(o.serie, '-', o.correlativo), '') AS documento, IFNULL(k.desc_larga, '') AS desc_concepto,
         b.justifica, IFNULL(cja_nombre_usuario(CONCAT_WS(' ', s.nombres, s.apepat, s.apemat), u.nombre_usuario), '')
           AS generado_x,
         ABS(IFNULL(d.monto, 0)) AS monto_descuento, b.id_registro, b.fecregistro, b.hora
    FROM cja_bitacora_descuentos b
    LEFT JOIN cja_recibo_det x ON x.id_registro = b.id_reg_origen_dscto
    LEFT JOIN cja_recibo_cab o ON o.id_registro = x.id_cabecera
    LEFT JOIN cja_conceptos k ON k.id_concepto = x.id_concepto
    LEFT JOIN cja_recibo_det d ON d.id_registro = b.id_reg_descuento
    LEFT JOIN seg_usuarios u ON u.id_usuario = b.id_user
    LEFT JOIN gen_personal s ON s.numdni = u.id_personal
   WHERE b.id_control = TRIM(p_id_control)
   ORDER BY b.fecregistro, b.hora, b.id_registro;
END $$

-- ---------------------------------------------------------------- cash counts

-- The count sheet: the count, its fund and area, the counted pieces with their value, the amounts
-- and whether money was over or missing.
DROP PROCEDURE IF EXISTS rpt_arqueo $$
CREATE PROCEDURE rpt_arqueo(IN p_id_arqueo VARCHAR(10))
BEGIN
  SELECT a.id_arqueo, a.id_fondo, f.descripcion AS desc_fondo, a.id_control, a.area_arquea, a.resp_arqueo, a.motivo,
         a.fecha, a.hor_inicio, a.hor_fin, a.monto_control, a.monto_arqueo, a.monto_arqueo - a.monto_control AS diferencia,
         a.anotacion, d.b200s, d.b100s, d.b050s, d.b020s, d.b010s, d.m005s, d.m002s, d.m001s, d.m050c, d.m020c,
         d.m010c, d.monto_total, d.ajuste, d.monto_cierre,
         CASE a.area_arquea WHEN 'ADM' THEN 'CONSEJO DE ADMINISTRACION' WHEN 'VIG' THEN 'CONSEJO DE VIGILANCIA'
              WHEN 'CTB' THEN 'CONTABILIDAD' WHEN 'GRC' THEN 'GERENCIA' ELSE a.area_arquea END AS desc_area,
         CASE WHEN a.monto_arqueo > a.monto_control THEN CONCAT('SOBRANTE DE S/. ', a.monto_arqueo - a.monto_control)
              WHEN a.monto_arqueo < a.monto_control THEN CONCAT('FALTANTE DE S/. ', a.monto_control - a.monto_arqueo)
              ELSE 'ARQUEO CONFORME' END AS resultado,
         200 * d.b200s AS i200, 100 * d.b100s AS i100, 50 * d.b050s AS i050, 20 * d.b020s AS i020, 10 * d.b010s AS i010,
         5 * d.m005s AS i005, 2 * d.m002s AS i002, d.m001s AS i001, 0.50 * d.m050c AS i050c, 0.20 * d.m020c AS i020c,
         0.10 * d.m010c AS i010c
    FROM cja_arqueo a
    LEFT JOIN cja_fondoopera_cab f ON f.id_fondo = a.id_fondo
    LEFT JOIN cja_detalle_cierre_caja d ON d.tipo = 'A' AND d.id_control = a.id_arqueo
   WHERE a.id_arqueo = TRIM(p_id_arqueo);
END $$

-- Every cash count, newest first.
DROP PROCEDURE IF EXISTS cja_lista_arqueo $$
CREATE PROCEDURE cja_lista_arqueo()
BEGIN
  SELECT a.id_arqueo, a.fecha, IFNULL(f.descripcion, a.id_fondo) AS fondo, a.hor_inicio, a.hor_fin,
         a.monto_control, a.monto_arqueo, a.resp_arqueo, a.id_control, a.id_fondo
    FROM cja_arqueo a
    LEFT JOIN cja_fondoopera_cab f ON f.id_fondo = a.id_fondo
   ORDER BY a.fecha DESC, a.hor_inicio DESC, a.id_arqueo DESC;
END $$

-- ---------------------------------------------------------------- orders and income

-- Every collection order of the person, newest first, with its stall and how the person holds
-- it ("S" member, "A" rented; null when the person no longer holds it or the order has no stall).
DROP PROCEDURE IF EXISTS cja_oc_x_persona $$
CREATE PROCEDURE cja_oc_x_persona(IN p_id_persona VARCHAR(11))
BEGIN
  SELECT NULLIF(o.idpuesto, '') AS idpuesto, p.codinterno AS desc_puesto,
         (SELECT IF(v.tipo = 'S', 'S', 'A') FROM gen_socio_puesto v
           WHERE v.id_socio = o.id_persona AND v.id_puesto = o.idpuesto AND v.estado = 1
           ORDER BY v.fec_asigna DESC, v.id_registro DESC LIMIT 1) AS tipoasigna,
         CONCAT(o.serie, '-', o.correlativo) AS orden, o.fecemision, IFNULL(TRIM(pe.nomperiodo), '') AS nom_periodo,
         o.monto, o.saldo, o.fvencimiento, o.glosa, o.id_registro
    FROM cja_recibo_cab o
    LEFT JOIN gen_puestos p ON p.id_puesto = o.idpuesto
    LEFT JOIN prg_periodo pe ON pe.id_periodo = o.id_periodo
   WHERE o.id_persona = TRIM(p_id_persona)
   ORDER BY o.fecemision DESC, o.id_registro DESC;
END $$

-- An order's lines with their concept.
DROP PROCEDURE IF EXISTS cja_detalle_recibo_emitido $$
CREATE PROCEDURE cja_detalle_recibo_emitido(IN p_id_orden VARCHAR(10))
BEGIN
  SELECT IFNULL(k.desc_larga, '') AS desc_concepto, IFNULL(pe.nomperiodo, '') AS adic_concepto, d.monto, d.saldo,
         d.id_concepto, d.id_registro, d.id_cabecera, d.id_concep_dscto
    FROM cja_recibo_det d
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
    LEFT JOIN prg_periodo pe ON pe.id_periodo = d.id_periodo
   WHERE d.id_cabecera = TRIM(p_id_orden)
   ORDER BY d.id_registro;
END $$

-- Every line of an income order ("I"), with its period and stall.
DROP PROCEDURE IF EXISTS rpt_todos_ingresos $$
CREATE PROCEDURE rpt_todos_ingresos()
BEGIN
  -- Driven from the lines in their key order, the result's order, so nothing is sorted (starting
  -- from the orders, the server sorted every line in a temporary table).
  SELECT STRAIGHT_JOIN d.id_concepto, IF(d.id_periodo = '', o.id_periodo, d.id_periodo) AS id_periodo, o.idpuesto AS id_puesto,
         IFNULL(p.codinterno, '') AS desc_puesto, d.monto, d.saldo, d.id_registro
    FROM cja_recibo_det d
    JOIN cja_recibo_cab o ON o.id_registro = d.id_cabecera
    LEFT JOIN gen_puestos p ON p.id_puesto = o.idpuesto
   WHERE o.tipo_recibo = 'I'
   ORDER BY d.id_registro;
END $$

-- The concepts that some order line uses.
DROP PROCEDURE IF EXISTS cja_lista_conceptos_utilizados $$
CREATE PROCEDURE cja_lista_conceptos_utilizados()
BEGIN
  SELECT k.id_concepto, k.desc_larga, k.desc_corta
    FROM cja_conceptos k
   WHERE EXISTS (SELECT 1 FROM cja_recibo_det d WHERE d.id_concepto = k.id_concepto)
   ORDER BY k.desc_larga;
END $$

-- ---------------------------------------------------------------- closing

-- PRG08 after the marks of counts in progress changed: "A" while a mark remains. Marks of an
-- earlier day (counts never finished) go first. Runs inside its caller's transaction, with the
-- parameter's row locked so that two counts ending at once are taken one after the other.
DROP PROCEDURE IF EXISTS cja_marcar_arqueos $$
CREATE PROCEDURE cja_marcar_arqueos()
BEGIN
  DECLARE v VARCHAR(1);
  SELECT valor_parametro INTO v FROM prg_parametros WHERE id_parametro = 'PRG08' FOR UPDATE;
  DELETE FROM cja_arqueo_en_curso WHERE fecha < CURDATE();
  UPDATE prg_parametros
     SET valor_parametro = IF(EXISTS (SELECT 1 FROM cja_arqueo_en_curso), 'A', 'I')
   WHERE id_parametro = 'PRG08';
END $$

-- The common part of both closings, inside the caller's transaction: the session locked, refused
-- when it is not open or not the user's and when the amount to close is no longer the server's
-- (the text gives the new figures); the session stored closed at the server's amount, its counts
-- in progress cleared. Gives the amount and the fund's kind.
DROP PROCEDURE IF EXISTS cja_cerrar_sesion $$
CREATE PROCEDURE cja_cerrar_sesion(IN p_id_control VARCHAR(10), IN p_id_usuario VARCHAR(10), IN p_fecha_cierre DATE,
  IN p_hora_cierre VARCHAR(5), IN p_monto_cierre DECIMAL(12,2), OUT o_monto DECIMAL(14,2), OUT o_tipo CHAR(1))
BEGIN
  DECLARE v_estado INT DEFAULT NULL;
  DECLARE v_usuario VARCHAR(10);
  DECLARE v_apertura DECIMAL(12,2);
  DECLARE v_ingresos DECIMAL(14,2) DEFAULT 0;
  DECLARE v_egresos DECIMAL(14,2) DEFAULT 0;
  DECLARE v_texto VARCHAR(200);
  SELECT c.estado, c.id_usuario, c.monto_apertura, f.tipo INTO v_estado, v_usuario, v_apertura, o_tipo
    FROM cja_control_caja c JOIN cja_fondoopera_cab f ON f.id_fondo = c.id_fondo
   WHERE c.id_control = TRIM(p_id_control) FOR UPDATE;
  IF v_estado IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La caja no existe';
  END IF;
  IF v_estado <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La caja ya está cerrada';
  END IF;
  IF v_usuario <> TRIM(p_id_usuario) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La caja fue aperturada por otro usuario';
  END IF;
  -- Read after the lock: a line written meanwhile waited for it (the lines' trigger) and counts.
  SELECT IFNULL(SUM(ingresos), 0), IFNULL(SUM(egresos), 0) INTO v_ingresos, v_egresos
    FROM cja_cifras_sesion WHERE id_control = TRIM(p_id_control);
  SET o_monto = v_apertura + v_ingresos - v_egresos;
  IF o_monto <> p_monto_cierre THEN
    SET v_texto = CONCAT('Los montos de la caja cambiaron: ingresos ', v_ingresos, ', egresos ', v_egresos,
                         ', monto a cerrar ', o_monto);
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_texto;
  END IF;
  UPDATE cja_control_caja
     SET fecha_cierre = p_fecha_cierre, hora_cierre = p_hora_cierre, monto_cierre = o_monto, estado = 0
   WHERE id_control = TRIM(p_id_control);
  DELETE FROM cja_arqueo_en_curso WHERE id_control = TRIM(p_id_control);
  CALL cja_marcar_arqueos();
END $$

-- The closing with a count of notes and coins, in one transaction. A cash fund ("C") needs the
-- counted total to be the pieces' value and, with the adjustment, the amount to close; a bank
-- fund ("B") closes with no pieces, no adjustment and the amount as counted. The session is
-- stored at the server's amount with its count "C".
DROP PROCEDURE IF EXISTS cja_cerrar_caja $$
CREATE PROCEDURE cja_cerrar_caja(IN p_id_control VARCHAR(10), IN p_id_usuario VARCHAR(10), IN p_fecha_cierre DATE,
  IN p_hora_cierre VARCHAR(5), IN p_monto_cierre DECIMAL(12,2), IN p_b200s INT, IN p_b100s INT, IN p_b050s INT,
  IN p_b020s INT, IN p_b010s INT, IN p_m005s INT, IN p_m002s INT, IN p_m001s INT, IN p_m050c INT, IN p_m020c INT,
  IN p_m010c INT, IN p_monto_total DECIMAL(12,2), IN p_ajuste DECIMAL(12,2), IN p_id_registro VARCHAR(10))
BEGIN
  DECLARE v_tipo CHAR(1);
  DECLARE v_monto DECIMAL(14,2);
  DECLARE v_piezas DECIMAL(14,2);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  -- An identifier already taken (its counter behind the rows) is said in words, not as a key error.
  DECLARE EXIT HANDLER FOR 1062 BEGIN ROLLBACK; SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El cierre no se registró: el identificador del conteo ya existe (el contador CJA16 está detrás de los conteos registrados)'; END;
  START TRANSACTION;
  CALL cja_cerrar_sesion(p_id_control, p_id_usuario, p_fecha_cierre, p_hora_cierre, p_monto_cierre, v_monto, v_tipo);
  SET v_piezas = 200 * p_b200s + 100 * p_b100s + 50 * p_b050s + 20 * p_b020s + 10 * p_b010s + 5 * p_m005s
               + 2 * p_m002s + p_m001s + 0.50 * p_m050c + 0.20 * p_m020c + 0.10 * p_m010c;
  IF v_tipo = 'B' THEN
    IF v_piezas <> 0 OR p_ajuste <> 0 OR p_monto_total <> v_monto THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Un fondo de banco se cierra sin conteo de dinero';
    END IF;
  ELSE
    IF v_piezas <> p_monto_total THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El total de dinero no es el valor de las piezas contadas';
    END IF;
    IF p_monto_total + p_ajuste <> v_monto THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La cuenta del dinero no cuadra con el monto a cerrar';
    END IF;
  END IF;
  INSERT INTO cja_detalle_cierre_caja (id_registro, tipo, id_control, b200s, b100s, b050s, b020s, b010s, m005s, m002s,
                                       m001s, m050c, m020c, m010c, monto_total, ajuste, monto_cierre)
    VALUES (p_id_registro, 'C', TRIM(p_id_control), p_b200s, p_b100s, p_b050s, p_b020s, p_b010s, p_m005s, p_m002s,
            p_m001s, p_m050c, p_m020c, p_m010c, p_monto_total, p_ajuste, v_monto);
  COMMIT;
END $$

-- The older closing, without a count: the amount shown is checked against the server's as above.
DROP PROCEDURE IF EXISTS cja_cerrar_caja_sin_conteo $$
CREATE PROCEDURE cja_cerrar_caja_sin_conteo(IN p_id_control VARCHAR(10), IN p_id_usuario VARCHAR(10),
  IN p_fecha_cierre DATE, IN p_hora_cierre VARCHAR(5), IN p_monto_cierre DECIMAL(12,2))
BEGIN
  DECLARE v_tipo CHAR(1);
  DECLARE v_monto DECIMAL(14,2);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  START TRANSACTION;
  CALL cja_cerrar_sesion(p_id_control, p_id_usuario, p_fecha_cierre, p_hora_cierre, p_monto_cierre, v_monto, v_tipo);
  COMMIT;
END $$

-- ---------------------------------------------------------------- cash counts in progress

-- A count starts: refused for a session that is not open; leaves the workstation's mark and sets
-- PRG08, in one transaction.
DROP PROCEDURE IF EXISTS cja_iniciar_arqueo $$
CREATE PROCEDURE cja_iniciar_arqueo(IN p_estacion VARCHAR(60), IN p_id_control VARCHAR(10), IN p_hora VARCHAR(5))
BEGIN
  DECLARE v_estado INT DEFAULT NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  START TRANSACTION;
  SELECT estado INTO v_estado FROM cja_control_caja WHERE id_control = TRIM(p_id_control) LOCK IN SHARE MODE;
  IF v_estado IS NULL OR v_estado <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La caja ya no está abierta para un arqueo';
  END IF;
  INSERT INTO cja_arqueo_en_curso (estacion, id_control, fecha, hora)
    VALUES (TRIM(p_estacion), TRIM(p_id_control), CURDATE(), p_hora)
    ON DUPLICATE KEY UPDATE fecha = CURDATE(), hora = p_hora;
  CALL cja_marcar_arqueos();
  COMMIT;
END $$

-- A count stored: its record and its denomination row "A" (id_control the count, monto_cierre
-- the pieces plus the adjustment, which must be the record's monto_arqueo) together, the
-- workstation's mark of that session cleared and PRG08 set, in one transaction. Refused for a
-- session that is no longer open.
DROP PROCEDURE IF EXISTS cja_registrar_arqueo $$
CREATE PROCEDURE cja_registrar_arqueo(IN p_id_arqueo VARCHAR(10), IN p_id_fondo VARCHAR(3), IN p_id_control VARCHAR(10),
  IN p_area_arquea VARCHAR(3), IN p_resp_arqueo VARCHAR(120), IN p_motivo VARCHAR(245), IN p_fecha DATE,
  IN p_hor_inicio VARCHAR(5), IN p_hor_fin VARCHAR(5), IN p_monto_control DECIMAL(12,2), IN p_monto_arqueo DECIMAL(12,2),
  IN p_anotacion VARCHAR(245), IN p_b200s INT, IN p_b100s INT, IN p_b050s INT, IN p_b020s INT, IN p_b010s INT,
  IN p_m005s INT, IN p_m002s INT, IN p_m001s INT, IN p_m050c INT, IN p_m020c INT, IN p_m010c INT,
  IN p_monto_total DECIMAL(12,2), IN p_ajuste DECIMAL(12,2), IN p_id_registro VARCHAR(10), IN p_estacion VARCHAR(60))
BEGIN
  DECLARE v_estado INT DEFAULT NULL;
  DECLARE v_piezas DECIMAL(14,2);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  -- An identifier already taken (its counter behind the rows) is said in words, not as a key error.
  DECLARE EXIT HANDLER FOR 1062 BEGIN ROLLBACK; SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El arqueo no se registró: su identificador ya existe (los contadores CJA17 o CJA16 están detrás de los registrados)'; END;
  START TRANSACTION;
  SELECT estado INTO v_estado FROM cja_control_caja WHERE id_control = TRIM(p_id_control) LOCK IN SHARE MODE;
  IF v_estado IS NULL OR v_estado <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La caja ya no está abierta para un arqueo';
  END IF;
  SET v_piezas = 200 * p_b200s + 100 * p_b100s + 50 * p_b050s + 20 * p_b020s + 10 * p_b010s + 5 * p_m005s
               + 2 * p_m002s + p_m001s + 0.50 * p_m050c + 0.20 * p_m020c + 0.10 * p_m010c;
  IF v_piezas <> p_monto_total OR p_monto_total + p_ajuste <> p_monto_arqueo THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El monto arqueado no es el valor de las piezas contadas más el ajuste';
  END IF;
  INSERT INTO cja_arqueo (id_arqueo, id_fondo, id_control, area_arquea, resp_arqueo, motivo, fecha, hor_inicio, hor_fin,
                          monto_control, monto_arqueo, anotacion, estado)
    VALUES (p_id_arqueo, TRIM(p_id_fondo), TRIM(p_id_control), p_area_arquea, p_resp_arqueo, p_motivo, p_fecha,
            p_hor_inicio, p_hor_fin, p_monto_control, p_monto_arqueo, p_anotacion, 1);
  INSERT INTO cja_detalle_cierre_caja (id_registro, tipo, id_control, b200s, b100s, b050s, b020s, b010s, m005s, m002s,
                                       m001s, m050c, m020c, m010c, monto_total, ajuste, monto_cierre)
    VALUES (p_id_registro, 'A', p_id_arqueo, p_b200s, p_b100s, p_b050s, p_b020s, p_b010s, p_m005s, p_m002s,
            p_m001s, p_m050c, p_m020c, p_m010c, p_monto_total, p_ajuste, p_monto_arqueo);
  DELETE FROM cja_arqueo_en_curso WHERE estacion = TRIM(p_estacion) AND id_control = TRIM(p_id_control);
  CALL cja_marcar_arqueos();
  COMMIT;
END $$

-- ---------------------------------------------------------------- money of a session

-- The session in which a user takes money into a fund, inside the caller's transaction, taken
-- before the fund (docs/datos.md): the fund's open session, read with a locking read (a closing
-- waits for the caller's commit and counts its money, or the caller waits for the closing and is
-- refused); refused when the fund has no open session or another user opened it. Only a refusal
-- reads the fund (an unknown or inactive one says so, as cja_bloquear_fondo would): a plain read
-- inside the caller's transaction would hold a shared lock on it that two payments both turn into
-- the fund's exclusive lock, and deadlock.
DROP PROCEDURE IF EXISTS cja_sesion_del_usuario $$
CREATE PROCEDURE cja_sesion_del_usuario(IN p_id_fondo VARCHAR(3), IN p_id_usuario VARCHAR(10), OUT o_id_control VARCHAR(10))
BEGIN
  DECLARE v_usuario VARCHAR(10) DEFAULT NULL;
  DECLARE v_estado INT DEFAULT NULL;
  SET o_id_control = NULL;
  SELECT id_control, id_usuario INTO o_id_control, v_usuario FROM cja_control_caja
   WHERE fondo_abierto = TRIM(p_id_fondo) LOCK IN SHARE MODE;
  IF o_id_control IS NULL OR v_usuario <> TRIM(IFNULL(p_id_usuario, '')) THEN
    SELECT estado INTO v_estado FROM cja_fondoopera_cab WHERE id_fondo = TRIM(p_id_fondo);
    IF v_estado IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El fondo de operaciones no existe';
    END IF;
    IF v_estado <> 1 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El fondo de operaciones no está activo';
    END IF;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El fondo de operaciones no tiene una caja aperturada por el usuario';
  END IF;
END $$

-- The user's open session on a fund, for the screens that take cash: one row, or none.
DROP PROCEDURE IF EXISTS cja_caja_abierta_usuario_fondo $$
CREATE PROCEDURE cja_caja_abierta_usuario_fondo(IN p_id_fondo VARCHAR(3), IN p_id_usuario VARCHAR(10))
BEGIN
  SELECT id_control, id_fondo, fecha_apertura FROM cja_control_caja
   WHERE fondo_abierto = TRIM(p_id_fondo) AND id_usuario = TRIM(p_id_usuario);
END $$

-- A line or movement stamped with, or moved into, a closed session is refused. The session is
-- read with a locking read: a line written while the session closes waits for the closing and
-- is refused, or the closing waits for it and counts it.
DROP PROCEDURE IF EXISTS cja_verificar_caja_abierta $$
CREATE PROCEDURE cja_verificar_caja_abierta(IN p_id_control VARCHAR(10))
BEGIN
  DECLARE v_estado INT DEFAULT NULL;
  SELECT estado INTO v_estado FROM cja_control_caja WHERE id_control = p_id_control LOCK IN SHARE MODE;
  IF v_estado = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La caja está cerrada: no se puede registrar un documento en ella';
  END IF;
END $$

-- What a closed session counted stays as it was: a change or a delete of one of its lines,
-- documents or movements is refused (a later correction goes through the session open then).
DROP PROCEDURE IF EXISTS cja_verificar_caja_no_cerrada $$
CREATE PROCEDURE cja_verificar_caja_no_cerrada(IN p_id_control VARCHAR(10))
BEGIN
  IF EXISTS (SELECT 1 FROM cja_control_caja WHERE id_control = p_id_control AND estado = 0 LOCK IN SHARE MODE) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'La caja está cerrada: sus documentos y movimientos ya no se pueden cambiar; corrija en la caja aperturada de hoy';
  END IF;
END $$

-- The same for a document: refused when one of its lines lies in a closed session.
DROP PROCEDURE IF EXISTS cja_verificar_documento_no_cerrado $$
CREATE PROCEDURE cja_verificar_documento_no_cerrado(IN p_id_documento VARCHAR(10))
BEGIN
  IF EXISTS (SELECT 1 FROM ctb_docemitidos_det l JOIN cja_control_caja c ON c.id_control = l.id_control
              WHERE l.id_documento = p_id_documento AND l.id_control <> '' AND c.estado = 0 LOCK IN SHARE MODE) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'La caja está cerrada: sus documentos y movimientos ya no se pueden cambiar; corrija en la caja aperturada de hoy';
  END IF;
END $$

-- A credit note copies its cancelled lines' session: a line born cancelled, or of a document of a
-- credit-note type, may name a closed one; a new voucher's line may not.
DROP TRIGGER IF EXISTS ctb_docemitidos_det_caja_bi $$
CREATE TRIGGER ctb_docemitidos_det_caja_bi BEFORE INSERT ON ctb_docemitidos_det FOR EACH ROW
BEGIN
  IF NEW.id_control <> '' AND NEW.estado <> 0
     AND NOT EXISTS (SELECT 1 FROM ctb_docemitidos_cab c JOIN ctb_doctributario t ON t.id_doctrib = c.id_doctrib
                      WHERE c.id_documento = NEW.id_documento AND t.valor_inverso = 1) THEN
    CALL cja_verificar_caja_abierta(NEW.id_control);
  END IF;
END $$

-- A line of a closed session keeps what it counted; bookkeeping marks (contabilizado, percontab)
-- and texts still change. A cancellation passes: the line cancelled where it stands, or taken out
-- of its session ("XXXXXXXXXX", with its order link and movement date), its amounts kept.
DROP TRIGGER IF EXISTS ctb_docemitidos_det_caja_bu $$
CREATE TRIGGER ctb_docemitidos_det_caja_bu BEFORE UPDATE ON ctb_docemitidos_det FOR EACH ROW
BEGIN
  IF OLD.id_control <> '' AND NOT (NEW.id_documento <=> OLD.id_documento AND NEW.total <=> OLD.total
       AND NEW.subtotal <=> OLD.subtotal AND NEW.impuesto <=> OLD.impuesto AND NEW.exonerado <=> OLD.exonerado
       AND NEW.inafecto <=> OLD.inafecto AND NEW.id_caja <=> OLD.id_caja AND NEW.id_concepto <=> OLD.id_concepto
       AND (NEW.estado <=> OLD.estado OR NEW.estado = 0)
       AND ((NEW.id_control <=> OLD.id_control AND NEW.fecmovcj <=> OLD.fecmovcj AND NEW.id_detorden <=> OLD.id_detorden)
            OR NEW.id_control = 'XXXXXXXXXX')) THEN
    CALL cja_verificar_caja_no_cerrada(OLD.id_control);
  END IF;
  IF NEW.id_control <> '' AND NOT (NEW.id_control <=> OLD.id_control) THEN
    CALL cja_verificar_caja_abierta(NEW.id_control);
  END IF;
END $$

DROP TRIGGER IF EXISTS ctb_docemitidos_det_caja_bd $$
CREATE TRIGGER ctb_docemitidos_det_caja_bd BEFORE DELETE ON ctb_docemitidos_det FOR EACH ROW
BEGIN
  IF OLD.id_control <> '' THEN
    CALL cja_verificar_caja_no_cerrada(OLD.id_control);
  END IF;
END $$

-- A header written after lines of a closed session would change what that session counted.
DROP TRIGGER IF EXISTS ctb_docemitidos_cab_caja_bi $$
CREATE TRIGGER ctb_docemitidos_cab_caja_bi BEFORE INSERT ON ctb_docemitidos_cab FOR EACH ROW
BEGIN
  CALL cja_verificar_documento_no_cerrado(NEW.id_documento);
END $$

-- A document of a closed session keeps its kind, state and amounts; its tax-authority status,
-- texts and links still change, and it may be cancelled.
DROP TRIGGER IF EXISTS ctb_docemitidos_cab_caja_bu $$
CREATE TRIGGER ctb_docemitidos_cab_caja_bu BEFORE UPDATE ON ctb_docemitidos_cab FOR EACH ROW
BEGIN
  IF NOT (NEW.id_documento <=> OLD.id_documento AND NEW.tipo_documento <=> OLD.tipo_documento
          AND (NEW.estado <=> OLD.estado OR NEW.estado = 0) AND NEW.total <=> OLD.total AND NEW.subtotal <=> OLD.subtotal
          AND NEW.impuesto <=> OLD.impuesto AND NEW.total_inafecto <=> OLD.total_inafecto
          AND NEW.total_exonerado <=> OLD.total_exonerado) THEN
    CALL cja_verificar_documento_no_cerrado(OLD.id_documento);
  END IF;
END $$

DROP TRIGGER IF EXISTS ctb_docemitidos_cab_caja_bd $$
CREATE TRIGGER ctb_docemitidos_cab_caja_bd BEFORE DELETE ON ctb_docemitidos_cab FOR EACH ROW
BEGIN
  CALL cja_verificar_documento_no_cerrado(OLD.id_documento);
END $$

-- A fund movement named with a session enters it only while it is open and of the movement's fund.
DROP PROCEDURE IF EXISTS cja_verificar_caja_del_fondo $$
CREATE PROCEDURE cja_verificar_caja_del_fondo(IN p_id_control VARCHAR(10), IN p_id_fondo VARCHAR(3))
BEGIN
  CALL cja_verificar_caja_abierta(p_id_control);
  IF NOT EXISTS (SELECT 1 FROM cja_control_caja WHERE id_control = p_id_control AND id_fondo = p_id_fondo AND estado = 1
                  LOCK IN SHARE MODE) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El fondo de operaciones no tiene una caja aperturada por el usuario';
  END IF;
END $$

DROP TRIGGER IF EXISTS cja_fondoopera_det_caja_bi $$
CREATE TRIGGER cja_fondoopera_det_caja_bi BEFORE INSERT ON cja_fondoopera_det FOR EACH ROW
BEGIN
  IF NEW.id_control <> '' THEN
    CALL cja_verificar_caja_del_fondo(NEW.id_control, NEW.id_fondocab);
  END IF;
END $$

-- A movement of a closed session keeps what it counted.
DROP TRIGGER IF EXISTS cja_fondoopera_det_caja_bu $$
CREATE TRIGGER cja_fondoopera_det_caja_bu BEFORE UPDATE ON cja_fondoopera_det FOR EACH ROW
BEGIN
  IF OLD.id_control <> '' AND NOT (NEW.id_control <=> OLD.id_control AND NEW.id_fondocab <=> OLD.id_fondocab
       AND NEW.tipo_movim <=> OLD.tipo_movim AND NEW.monto <=> OLD.monto AND NEW.fecmov <=> OLD.fecmov
       AND NEW.id_detrecibo <=> OLD.id_detrecibo AND NEW.id_concepto <=> OLD.id_concepto) THEN
    CALL cja_verificar_caja_no_cerrada(OLD.id_control);
  END IF;
  IF NEW.id_control <> '' AND NOT (NEW.id_control <=> OLD.id_control AND NEW.id_fondocab <=> OLD.id_fondocab) THEN
    CALL cja_verificar_caja_del_fondo(NEW.id_control, NEW.id_fondocab);
  END IF;
END $$

DROP TRIGGER IF EXISTS cja_fondoopera_det_caja_bd $$
CREATE TRIGGER cja_fondoopera_det_caja_bd BEFORE DELETE ON cja_fondoopera_det FOR EACH ROW
BEGIN
  IF OLD.id_control <> '' THEN
    CALL cja_verificar_caja_no_cerrada(OLD.id_control);
  END IF;
END $$

-- The record procedures of the fund movements, by hand: the eight fields their callers send; the
-- movement enters the fund's open session, and a fund without one takes no money.
DROP PROCEDURE IF EXISTS cjafondooperadet_Insertar $$
CREATE PROCEDURE cjafondooperadet_Insertar(IN pidregistro VARCHAR(10), IN pidfondocab VARCHAR(3), IN ptipomovim CHAR(1),
  IN pmonto DECIMAL(16,6), IN pidconcepto VARCHAR(4), IN piddetrecibo VARCHAR(10), IN pfecmov DATE, IN pidcabmov VARCHAR(10))
BEGIN
  DECLARE v_control VARCHAR(10) DEFAULT NULL;
  SELECT id_control INTO v_control FROM cja_control_caja WHERE fondo_abierto = TRIM(pidfondocab);
  IF v_control IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El fondo de operaciones no tiene una caja aperturada por el usuario';
  END IF;
  INSERT INTO cja_fondoopera_det (id_registro, id_fondocab, tipo_movim, monto, id_concepto, id_detrecibo, fecmov, id_cabmov,
                                  id_control)
    VALUES (pidregistro, pidfondocab, ptipomovim, pmonto, pidconcepto, piddetrecibo, pfecmov, pidcabmov, v_control);
END $$

DROP PROCEDURE IF EXISTS cjafondooperadet_Modificar $$
CREATE PROCEDURE cjafondooperadet_Modificar(IN pidregistro VARCHAR(10), IN pidfondocab VARCHAR(3), IN ptipomovim CHAR(1),
  IN pmonto DECIMAL(16,6), IN pidconcepto VARCHAR(4), IN piddetrecibo VARCHAR(10), IN pfecmov DATE, IN pidcabmov VARCHAR(10))
BEGIN
  UPDATE cja_fondoopera_det
     SET id_fondocab = pidfondocab, tipo_movim = ptipomovim, monto = pmonto, id_concepto = pidconcepto,
         id_detrecibo = piddetrecibo, fecmov = pfecmov, id_cabmov = pidcabmov
   WHERE id_registro = pidregistro;
END $$

-- The documents of the fund's closed sessions opened from p_desde to p_hasta (both included), one
-- row per document dated by its latest movement date among those sessions' lines, latest first.
-- Valid lines of valid documents only, as the sessions' own figures count them.
DROP PROCEDURE IF EXISTS cja_documentos_cierres_periodo $$
CREATE PROCEDURE cja_documentos_cierres_periodo(IN p_id_fondo VARCHAR(3), IN p_desde DATE, IN p_hasta DATE)
BEGIN
  SELECT h.id_documento AS Id_Documento, MAX(l.fecmovcj) AS FecMovCj, h.razsocial AS Razon_Social,
         h.tipo_documento AS Tipo_Opera, h.total AS Total_Documento,
         IFNULL(t.descripcion, h.id_doctrib) AS Doc_Emitido, h.serie AS Serie, h.correlativo AS Correlativo,
         h.id_doctrib AS Tipo_Documento
    FROM cja_control_caja c
    JOIN ctb_docemitidos_det l ON l.id_control = c.id_control AND l.estado = 1
    JOIN cja_documentos h ON h.id_documento = l.id_documento AND h.estado = 1
    LEFT JOIN ctb_doctributario t ON t.id_doctrib = h.id_doctrib
   WHERE c.id_fondo = TRIM(p_id_fondo) AND c.estado = 0 AND YEAR(c.fecha_cierre) <> 1900
     AND c.fecha_apertura BETWEEN p_desde AND p_hasta
   GROUP BY h.id_documento, h.razsocial, h.sentido, h.total, t.descripcion, h.id_doctrib, h.serie, h.correlativo
   ORDER BY FecMovCj DESC, h.id_documento;
END $$

DELIMITER ;
