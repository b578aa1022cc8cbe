-- Parking: the queries and guarded writes of the older parking service (datos::Cochera).
DELIMITER $$

-- The vehicles of one older sheet, one row per registration: the type's description, the payment
-- form in words ("CONTADO", "CREDITO"), the plate, then what the printed sheet shows.
DROP PROCEDURE IF EXISTS datos_vehiculos_plantillas $$
CREATE PROCEDURE datos_vehiculos_plantillas(IN p_numplantilla VARCHAR(8))
BEGIN
  SELECT IFNULL(t.descripcion, '') AS tipo_vehiculo,
         CASE r.fpago WHEN 'CT' THEN 'CONTADO' WHEN 'CR' THEN 'CREDITO' ELSE r.fpago END AS forma_pago,
         r.placa, r.numplantilla, r.fecha, IF(r.turno = 'D', 'DIURNO', 'NOCTURNO') AS turno, r.color, r.chofer,
         r.importe, IFNULL(gen_apenom(s.apepat, s.apemat, s.nombres), '') AS responsable, r.id_registro
    FROM proc_registro_cochera r
    LEFT JOIN proc_tipovehiculos t ON t.id_tipo = r.id_tipo
    LEFT JOIN gen_personal s ON s.numdni = r.responsable
   WHERE r.numplantilla = TRIM(p_numplantilla)
   ORDER BY r.id_registro;
END $$

-- The registrations of one plate dated within the range (either order), by date and shift;
-- `comprobante` is the billing document's series and number, empty while unbilled.
DROP PROCEDURE IF EXISTS cochera_ingresos_x_placa_periodo $$
CREATE PROCEDURE cochera_ingresos_x_placa_periodo(IN p_placa VARCHAR(6), IN p_desde DATE, IN p_hasta DATE)
BEGIN
  DECLARE v_desde DATE DEFAULT LEAST(p_desde, p_hasta);
  DECLARE v_hasta DATE DEFAULT GREATEST(p_desde, p_hasta);
  SELECT IFNULL(t.descripcion, '') AS tipo_vehiculo, r.color, r.fecha, r.numplantilla,
         IFNULL(gen_apenom(s.apepat, s.apemat, s.nombres), '') AS responsable, r.chofer,
         CASE r.fpago WHEN 'CT' THEN 'CONTADO' WHEN 'CR' THEN 'CREDITO' ELSE r.fpago END AS forma_pago,
         r.importe, IFNULL(CONCAT(c.serie, '-', c.correlativo), '') AS comprobante,
         IF(r.turno = 'D', 'DIURNO', 'NOCTURNO') AS turno, r.placa
    FROM proc_registro_cochera r
    LEFT JOIN proc_tipovehiculos t ON t.id_tipo = r.id_tipo
    LEFT JOIN gen_personal s ON s.numdni = r.responsable
    LEFT JOIN ctb_docemitidos_cab c ON c.id_documento = r.id_comprobante AND r.id_comprobante <> '0000000000'
   WHERE r.placa = TRIM(p_placa) AND r.fecha BETWEEN v_desde AND v_hasta
   ORDER BY r.fecha, r.turno DESC, r.id_registro;
END $$

-- A vehicle type; `precio` is the night tariff, the one a type always has (the day tariff may be 0.00).
DROP PROCEDURE IF EXISTS proctipovehiculos_ObtenerxId $$
CREATE PROCEDURE proctipovehiculos_ObtenerxId(IN p_id_tipo VARCHAR(3))
BEGIN
  SELECT id_tipo, descripcion, tarif_noct, tarif_diur, tarif_noct AS precio, estado
    FROM proc_tipovehiculos WHERE id_tipo = p_id_tipo;
END $$

-- A registration, the columns its readers take first.
DROP PROCEDURE IF EXISTS procregistrocochera_ObtenerxId $$
CREATE PROCEDURE procregistrocochera_ObtenerxId(IN p_id_registro VARCHAR(10))
BEGIN
  SELECT fecha, placa, id_tipo, color, chofer, turno, fpago, importe,
         id_registro, numplantilla, responsable, id_comprobante, tipo
    FROM proc_registro_cochera WHERE id_registro = p_id_registro;
END $$

-- A registration rewritten whole. A billed registration never changes: a call that sends exactly
-- its stored values succeeds and changes nothing, any other is refused (a sheet read before a
-- voucher billed the line would otherwise change it under the voucher, or undo its mark).
DROP PROCEDURE IF EXISTS procregistrocochera_Modificar $$
CREATE PROCEDURE procregistrocochera_Modificar(
  IN p_id_registro VARCHAR(10), IN p_numplantilla VARCHAR(8), IN p_fecha DATE, IN p_placa VARCHAR(6),
  IN p_turno CHAR(1), IN p_id_tipo VARCHAR(3), IN p_color VARCHAR(30), IN p_chofer VARCHAR(120), IN p_fpago CHAR(2),
  IN p_importe DECIMAL(12,2), IN p_responsable VARCHAR(8), IN p_id_comprobante VARCHAR(10), IN p_tipo CHAR(1))
BEGIN
  DECLARE v_comprobante VARCHAR(10);
  DECLARE v_igual INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  START TRANSACTION;
  SELECT id_comprobante,
         (numplantilla <=> p_numplantilla AND fecha <=> p_fecha AND placa <=> p_placa AND turno <=> p_turno
          AND id_tipo <=> p_id_tipo AND color <=> p_color AND chofer <=> p_chofer AND fpago <=> p_fpago
          AND importe <=> p_importe AND responsable <=> p_responsable AND id_comprobante <=> p_id_comprobante
          AND tipo <=> p_tipo)
    INTO v_comprobante, v_igual
    FROM proc_registro_cochera WHERE id_registro = p_id_registro FOR UPDATE;
  IF v_comprobante IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El registro de cochera no existe';
  END IF;
  IF v_comprobante <> '0000000000' AND NOT v_igual THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No puede eliminar este registro, es parte de un comprobante';
  END IF;
  UPDATE proc_registro_cochera
     SET numplantilla = p_numplantilla, fecha = p_fecha, placa = p_placa, turno = p_turno, id_tipo = p_id_tipo,
         color = p_color, chofer = p_chofer, fpago = p_fpago, importe = p_importe, responsable = p_responsable,
         id_comprobante = p_id_comprobante, tipo = p_tipo
   WHERE id_registro = p_id_registro;
  COMMIT;
END $$

-- A line of the older sheet screen saved again: its vehicle, payment form and amount over the
-- registration, keeping its date, attendant, shift and kind. No transaction of its own, so a
-- sheet's save writes all its lines in the caller's. A billed registration is left as it is
-- (answers 0); an unknown one is refused.
DROP PROCEDURE IF EXISTS coc_actualizar_linea_hoja $$
CREATE PROCEDURE coc_actualizar_linea_hoja(
  IN p_id_registro VARCHAR(10), IN p_placa VARCHAR(6), IN p_id_tipo VARCHAR(3), IN p_color VARCHAR(30),
  IN p_chofer VARCHAR(120), IN p_fpago CHAR(2), IN p_importe DECIMAL(12,2))
BEGIN
  DECLARE v_comprobante VARCHAR(10);
  SELECT id_comprobante INTO v_comprobante
    FROM proc_registro_cochera WHERE id_registro = p_id_registro FOR UPDATE;
  IF v_comprobante IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El registro de cochera no existe';
  END IF;
  UPDATE proc_registro_cochera
     SET placa = p_placa, id_tipo = p_id_tipo, color = p_color, chofer = p_chofer, fpago = p_fpago, importe = p_importe
   WHERE id_registro = p_id_registro AND id_comprobante = '0000000000';
  SELECT IF(v_comprobante = '0000000000', 1, 0) AS escritos;
END $$

-- Deletes a registration only while no voucher bills it; answers how many it deleted (0 or 1).
DROP PROCEDURE IF EXISTS coc_eliminar_registro $$
CREATE PROCEDURE coc_eliminar_registro(IN p_id_registro VARCHAR(10))
BEGIN
  DELETE FROM proc_registro_cochera WHERE id_registro = p_id_registro AND id_comprobante = '0000000000';
  SELECT ROW_COUNT() AS eliminados;
END $$

-- Replaces a plate on every registration of every sheet, billed or not, in one statement; onto a
-- plate already registered the two plates' registrations merge.
DROP PROCEDURE IF EXISTS coc_reemplazar_placa $$
CREATE PROCEDURE coc_reemplazar_placa(IN p_errada VARCHAR(6), IN p_remplazo VARCHAR(6))
BEGIN
  IF TRIM(p_errada) = TRIM(p_remplazo) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Remplazo no posible con el mismo valor';
  END IF;
  UPDATE proc_registro_cochera SET placa = TRIM(p_remplazo) WHERE placa = TRIM(p_errada);
END $$

-- A sheet's registrations by type description and plate, then date and id: the first row gives
-- the sheet's date and attendant (`responsable` is the stored DNI). `tipo` is the type's description.
DROP PROCEDURE IF EXISTS proc_registros_x_plantilla $$
CREATE PROCEDURE proc_registros_x_plantilla(IN p_numplantilla VARCHAR(8))
BEGIN
  SELECT r.fecha, r.responsable, r.placa, LEFT(IFNULL(t.descripcion, ''), 35) AS tipo, r.color, r.chofer, r.turno,
         r.fpago, r.importe, r.id_tipo, r.id_comprobante, r.id_registro
    FROM proc_registro_cochera r
    LEFT JOIN proc_tipovehiculos t ON t.id_tipo = r.id_tipo
   WHERE r.numplantilla = TRIM(p_numplantilla)
   ORDER BY IFNULL(t.descripcion, ''), r.placa, r.fecha, r.id_registro;
END $$

-- The number of a sheet's registrations, as text.
DROP PROCEDURE IF EXISTS coc_contar_registros_x_plantilla $$
CREATE PROCEDURE coc_contar_registros_x_plantilla(IN p_numplantilla VARCHAR(8))
BEGIN
  SELECT CAST(COUNT(*) AS CHAR) AS items FROM proc_registro_cochera WHERE numplantilla = TRIM(p_numplantilla);
END $$

-- A plate's data from its latest registration (no row for a plate never registered).
DROP PROCEDURE IF EXISTS coc_obtener_registro_auto $$
CREATE PROCEDURE coc_obtener_registro_auto(IN p_placa VARCHAR(6))
BEGIN
  SELECT id_tipo, color, chofer, turno, fpago, placa
    FROM proc_registro_cochera
   WHERE placa = TRIM(p_placa)
   ORDER BY fecha DESC, id_registro DESC
   LIMIT 1;
END $$

-- One row per plate ever registered, with the data of its latest registration.
DROP PROCEDURE IF EXISTS proc_registros_unicos_cohera $$
CREATE PROCEDURE proc_registros_unicos_cohera()
BEGIN
  SELECT u.placa, IFNULL(t.descripcion, '') AS tipo, u.color, u.chofer, u.importe, u.fpago, u.id_tipo
    FROM (SELECT r.placa, r.color, r.chofer, r.importe, r.fpago, r.id_tipo,
                 ROW_NUMBER() OVER (PARTITION BY r.placa ORDER BY r.fecha DESC, r.id_registro DESC) AS n
            FROM proc_registro_cochera r) u
    LEFT JOIN proc_tipovehiculos t ON t.id_tipo = u.id_tipo
   WHERE u.n = 1
   ORDER BY u.placa;
END $$

-- Every sheet: its date and kind are its earliest registration's; its attendants the distinct
-- names of its registrations (a period line's "XXXXXXXX" names none; an unknown DNI shows as itself).
DROP PROCEDURE IF EXISTS coc_listado_plantillas $$
CREATE PROCEDURE coc_listado_plantillas()
BEGIN
  SELECT p.numplantilla, p.fecha, p.tipo, p.registros, IFNULL(n.responsables, '') AS responsables
    FROM (SELECT numplantilla, fecha, tipo, registros
            FROM (SELECT numplantilla, fecha, tipo, COUNT(*) OVER (PARTITION BY numplantilla) AS registros,
                         ROW_NUMBER() OVER (PARTITION BY numplantilla ORDER BY fecha, id_registro) AS n
                    FROM proc_registro_cochera) x
           WHERE x.n = 1) p
    LEFT JOIN (SELECT d.numplantilla,
                      GROUP_CONCAT(DISTINCT IFNULL(gen_apenom(s.apepat, s.apemat, s.nombres), d.responsable)
                                   ORDER BY 1 SEPARATOR ', ') AS responsables
                 FROM (SELECT DISTINCT numplantilla, responsable FROM proc_registro_cochera
                        WHERE responsable <> 'XXXXXXXX') d
                 LEFT JOIN gen_personal s ON s.numdni = d.responsable
                GROUP BY d.numplantilla) n ON n.numplantilla = p.numplantilla
   ORDER BY p.fecha DESC, p.numplantilla DESC;
END $$

-- A sheet's registrations by type description and payment form: how many, their amount.
DROP PROCEDURE IF EXISTS coc_conteo_plantilla $$
CREATE PROCEDURE coc_conteo_plantilla(IN p_numplantilla VARCHAR(8))
BEGIN
  SELECT IFNULL(t.descripcion, '') AS descripcion, COUNT(*) AS cantidad, SUM(r.importe) AS monto, r.fpago
    FROM proc_registro_cochera r
    LEFT JOIN proc_tipovehiculos t ON t.id_tipo = r.id_tipo
   WHERE r.numplantilla = TRIM(p_numplantilla)
   GROUP BY IFNULL(t.descripcion, ''), r.fpago
   ORDER BY IFNULL(t.descripcion, ''), r.fpago DESC;
END $$

-- The registered sheets with their earliest date.
DROP PROCEDURE IF EXISTS proc_plantillas_cochera_registradas $$
CREATE PROCEDURE proc_plantillas_cochera_registradas()
BEGIN
  SELECT numplantilla AS plantilla, MIN(fecha) AS fecha
    FROM proc_registro_cochera
   GROUP BY numplantilla
   ORDER BY numplantilla;
END $$

-- The unbilled credit registrations dated within the range, unticked.
DROP PROCEDURE IF EXISTS proc_servcochera_credito_sin_facturar_x_fechas $$
CREATE PROCEDURE proc_servcochera_credito_sin_facturar_x_fechas(IN p_desde DATE, IN p_hasta DATE)
BEGIN
  SELECT '0' AS sel, r.fecha, r.numplantilla, r.placa, IFNULL(t.descripcion, '') AS desc_vehiculo, r.importe,
         r.chofer, r.id_tipo, r.id_registro
    FROM proc_registro_cochera r
    LEFT JOIN proc_tipovehiculos t ON t.id_tipo = r.id_tipo
   WHERE r.fpago = 'CR' AND r.id_comprobante = '0000000000' AND r.fecha BETWEEN p_desde AND p_hasta
   ORDER BY r.fecha, r.numplantilla, r.placa, r.id_registro;
END $$

-- The registrations dated within the range per vehicle type: how many, their amount.
DROP PROCEDURE IF EXISTS proc_resumen_cochera_x_periodo $$
CREATE PROCEDURE proc_resumen_cochera_x_periodo(IN p_desde DATE, IN p_hasta DATE)
BEGIN
  SELECT IFNULL(MAX(t.descripcion), '') AS descripcion, COUNT(*) AS numero, SUM(r.importe) AS monto, r.id_tipo
    FROM proc_registro_cochera r
    LEFT JOIN proc_tipovehiculos t ON t.id_tipo = r.id_tipo
   WHERE r.fecha BETWEEN p_desde AND p_hasta
   GROUP BY r.id_tipo
   ORDER BY IFNULL(MAX(t.descripcion), ''), r.id_tipo;
END $$

-- One row per registration dated within the range, by date.
DROP PROCEDURE IF EXISTS proc_detalle_cochera_x_periodo $$
CREATE PROCEDURE proc_detalle_cochera_x_periodo(IN p_desde DATE, IN p_hasta DATE)
BEGIN
  SELECT IFNULL(t.descripcion, '') AS descripcion, r.id_tipo, r.fecha, r.importe
    FROM proc_registro_cochera r
    LEFT JOIN proc_tipovehiculos t ON t.id_tipo = r.id_tipo
   WHERE r.fecha BETWEEN p_desde AND p_hasta
   ORDER BY r.fecha, r.id_registro;
END $$

DELIMITER ;

-- ---------------------------------------------------------------- live model (datos::Coch)
DELIMITER $$

-- Every day sheet with its period (yyyymm of its date) and the period's name (prg_periodo, else
-- the month and year in words), the attendant as the attendants list shows him, the state in words.
DROP PROCEDURE IF EXISTS chc_todas_plantillas $$
CREATE PROCEDURE chc_todas_plantillas()
BEGIN
  SELECT DATE_FORMAT(h.fecha, '%Y%m') AS id_periodo, ope_nombre_periodo(DATE_FORMAT(h.fecha, '%Y%m')) AS nomperiodo,
         h.id_plantilla, h.fecha,
         IFNULL(gen_apenom(s.apepat, s.apemat, s.nombres), h.id_responsable) AS responsable,
         IF(h.estado = 2, 'CERRADA', 'ABIERTA') AS desc_estado, h.estado
    FROM chc_cochera_cabecera h
    LEFT JOIN gen_personal s ON s.numdni = h.id_responsable
   ORDER BY h.fecha DESC, h.id_plantilla DESC;
END $$

-- The lines that hold a search key (plate, yyyymmdd, shift) on any sheet.
DROP PROCEDURE IF EXISTS chc_buscar_registro_x_idbusca $$
CREATE PROCEDURE chc_buscar_registro_x_idbusca(IN p_idbusca VARCHAR(15))
BEGIN
  SELECT id_regitro, id_plantilla, placa, tipo_estadia, id_comprobante, idbusca
    FROM chc_cochera_detalle WHERE idbusca = p_idbusca;
END $$

-- A sheet's lines as the sheet shows them, latest first: plate, type, colour, driver, shift and
-- payment form in words, amount; then the line's id and its document.
DROP PROCEDURE IF EXISTS chc_detalle_plantilla $$
CREATE PROCEDURE chc_detalle_plantilla(IN p_id_plantilla VARCHAR(8))
BEGIN
  SELECT d.placa, IFNULL(t.descripcion, '') AS tipo_vehiculo, IFNULL(v.color, '') AS color,
         IFNULL(v.chofer, '') AS chofer, IF(d.tipo_estadia = 'D', 'DIURNO', 'NOCTURNO') AS turno,
         CASE d.forma_pago WHEN 'CT' THEN 'CONTADO' WHEN 'CR' THEN 'CRÉDITO' ELSE d.forma_pago END AS forma_pago,
         d.importe, d.id_regitro, d.id_comprobante, d.tipo_estadia
    FROM chc_cochera_detalle d
    LEFT JOIN chc_vehiculos v ON v.placa = d.placa
    LEFT JOIN chc_tipoautos t ON t.id_tipo = v.tipo
   WHERE d.id_plantilla = p_id_plantilla
   ORDER BY d.id_regitro DESC;
END $$

-- One row per vehicle type on a sheet: its lines, of them cash and credit, the cash and credit
-- amounts, the amounts not billed and billed, and the total. The type is the vehicle's as
-- registered now; a line whose plate has no vehicle row counts under an empty type.
DROP PROCEDURE IF EXISTS chc_conteo_vehiculos_x_plantilla $$
CREATE PROCEDURE chc_conteo_vehiculos_x_plantilla(IN p_id_plantilla VARCHAR(8))
BEGIN
  SELECT IFNULL(v.tipo, '') AS id_tipo, IFNULL(MAX(t.descripcion), '') AS descripcion,
         CAST(COUNT(*) AS CHAR) AS total_ingresos,
         SUM(d.forma_pago = 'CT') AS cntd_contado, SUM(d.forma_pago = 'CR') AS cntd_credito,
         SUM(IF(d.forma_pago = 'CT', d.importe, 0)) AS monto_contado,
         SUM(IF(d.forma_pago = 'CR', d.importe, 0)) AS monto_credito,
         SUM(IF(d.id_comprobante = '0000000000', d.importe, 0)) AS no_facturado,
         SUM(IF(d.id_comprobante = '0000000000', 0, d.importe)) AS facturado,
         SUM(d.importe) AS total
    FROM chc_cochera_detalle d
    LEFT JOIN chc_vehiculos v ON v.placa = d.placa
    LEFT JOIN chc_tipoautos t ON t.id_tipo = v.tipo
   WHERE d.id_plantilla = p_id_plantilla
   GROUP BY IFNULL(v.tipo, '')
   ORDER BY id_tipo;
END $$

-- The unbilled sheet lines with their vehicle's current type: what the sheet and the parking
-- vouchers list to bill.
CREATE OR REPLACE VIEW chc_lineas_x_facturar AS
  SELECT d.fecha, d.id_plantilla, d.placa, IFNULL(t.descripcion, '') AS tipo_vehiculo, d.importe, d.id_regitro,
         IFNULL(v.tipo, '') AS id_tipo, d.forma_pago
    FROM chc_cochera_detalle d
    LEFT JOIN chc_vehiculos v ON v.placa = d.placa
    LEFT JOIN chc_tipoautos t ON t.id_tipo = v.tipo
   WHERE d.id_comprobante = '0000000000' $$

-- The unbilled lines of a payment form whose sheet date lies in the range (either order).
DROP PROCEDURE IF EXISTS chc_items_cochera_x_facturar $$
CREATE PROCEDURE chc_items_cochera_x_facturar(IN p_forma_pago CHAR(2), IN p_desde DATE, IN p_hasta DATE)
BEGIN
  SELECT fecha, id_plantilla, placa, tipo_vehiculo, importe, id_regitro, id_tipo
    FROM chc_lineas_x_facturar
   WHERE forma_pago = p_forma_pago AND fecha BETWEEN LEAST(p_desde, p_hasta) AND GREATEST(p_desde, p_hasta)
   ORDER BY fecha, id_plantilla, id_regitro;
END $$

-- A sheet line rewritten whole. A billed line is never changed: a call that sends exactly its
-- stored values succeeds and changes nothing, any other is refused (a screen that read the line
-- before a voucher billed it would otherwise change the shift or amount under the voucher, or a
-- second voucher would replace the first one's mark). The search key follows the shift; a key
-- that another line of the plate and date already holds is refused.
DROP PROCEDURE IF EXISTS chccocheradetalle_Modificar $$
CREATE PROCEDURE chccocheradetalle_Modificar(
  IN p_id_regitro VARCHAR(10), IN p_id_plantilla VARCHAR(8), IN p_placa VARCHAR(6), IN p_importe DECIMAL(12,2),
  IN p_tipo_estadia CHAR(1), IN p_forma_pago CHAR(2), IN p_id_comprobante VARCHAR(10), IN p_id_userreg VARCHAR(10),
  IN p_fecregistro DATE, IN p_horregistro VARCHAR(5), IN p_fecha DATE, IN p_idbusca VARCHAR(15))
BEGIN
  DECLARE v_comprobante VARCHAR(10);
  DECLARE v_igual INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  START TRANSACTION;
  SELECT id_comprobante,
         (id_plantilla <=> p_id_plantilla AND placa <=> p_placa AND importe <=> p_importe
          AND tipo_estadia <=> p_tipo_estadia AND forma_pago <=> p_forma_pago AND id_comprobante <=> p_id_comprobante
          AND id_userreg <=> p_id_userreg AND fecregistro <=> p_fecregistro AND horregistro <=> p_horregistro
          AND fecha <=> p_fecha AND idbusca <=> p_idbusca)
    INTO v_comprobante, v_igual
    FROM chc_cochera_detalle WHERE id_regitro = p_id_regitro FOR UPDATE;
  IF v_comprobante IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El registro de cochera no existe';
  END IF;
  IF v_comprobante <> '0000000000' AND NOT v_igual THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El item ya forma parte de un comprobante';
  END IF;
  IF EXISTS (SELECT 1 FROM chc_cochera_detalle WHERE idbusca = p_idbusca AND id_regitro <> p_id_regitro) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La placa ya tiene registrado ese turno en ese día';
  END IF;
  UPDATE chc_cochera_detalle
     SET id_plantilla = p_id_plantilla, placa = p_placa, importe = p_importe, tipo_estadia = p_tipo_estadia,
         forma_pago = p_forma_pago, id_comprobante = p_id_comprobante, id_userreg = p_id_userreg,
         fecregistro = p_fecregistro, horregistro = p_horregistro, fecha = p_fecha, idbusca = p_idbusca
   WHERE id_regitro = p_id_regitro;
  COMMIT;
END $$

-- Marks a sheet line ("L", chc_cochera_detalle) or an older registration ("R",
-- proc_registro_cochera) billed by a document, inside the caller's transaction (the vouchers the
-- program writes row by row): the row is locked, an unknown one or one another voucher billed is
-- refused, so the caller's whole document is undone.
DROP PROCEDURE IF EXISTS chc_marcar_facturado $$
CREATE PROCEDURE chc_marcar_facturado(IN p_modelo CHAR(1), IN p_id VARCHAR(10), IN p_id_comprobante VARCHAR(10))
BEGIN
  DECLARE v_comprobante VARCHAR(10);
  IF p_modelo = 'L' THEN
    SELECT id_comprobante INTO v_comprobante FROM chc_cochera_detalle WHERE id_regitro = p_id FOR UPDATE;
  ELSE
    SELECT id_comprobante INTO v_comprobante FROM proc_registro_cochera WHERE id_registro = p_id FOR UPDATE;
  END IF;
  IF v_comprobante IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El registro de cochera no existe';
  END IF;
  IF v_comprobante <> '0000000000' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El item ya forma parte de un comprobante';
  END IF;
  IF p_modelo = 'L' THEN
    UPDATE chc_cochera_detalle SET id_comprobante = p_id_comprobante WHERE id_regitro = p_id;
  ELSE
    UPDATE proc_registro_cochera SET id_comprobante = p_id_comprobante WHERE id_registro = p_id;
  END IF;
END $$

-- The number of sheet lines that carry a plate.
DROP PROCEDURE IF EXISTS chc_contar_placa $$
CREATE PROCEDURE chc_contar_placa(IN p_placa VARCHAR(6))
BEGIN
  SELECT COUNT(*) AS cantidad FROM chc_cochera_detalle WHERE placa = p_placa;
END $$

-- Deletes a sheet line only while no voucher bills it; answers how many it deleted (0 or 1).
DROP PROCEDURE IF EXISTS chc_eliminar_registro $$
CREATE PROCEDURE chc_eliminar_registro(IN p_id_regitro VARCHAR(10))
BEGIN
  DELETE FROM chc_cochera_detalle WHERE id_regitro = p_id_regitro AND id_comprobante = '0000000000';
  SELECT ROW_COUNT() AS eliminados;
END $$

-- Replaces a plate on every line of every sheet, billed or not, with the plate part of each
-- search key, in one transaction; the vehicle row moves to the new plate when that plate has
-- none. Refused, changing nothing: the same plate, or a new plate that already holds a line of a
-- date and shift of the old one (the keys would collide).
DROP PROCEDURE IF EXISTS chc_reemplazar_placa $$
CREATE PROCEDURE chc_reemplazar_placa(IN p_original VARCHAR(6), IN p_reemplazo VARCHAR(6))
BEGIN
  DECLARE v_lineas INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  IF p_original = p_reemplazo THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La placa de reemplazo es la misma placa original';
  END IF;
  START TRANSACTION;
  -- Both plates' lines (and the plate index's gaps, so no line of either is added meanwhile).
  SELECT COUNT(*) INTO v_lineas FROM chc_cochera_detalle WHERE placa IN (p_original, p_reemplazo) FOR UPDATE;
  IF EXISTS (SELECT 1 FROM chc_cochera_detalle o JOIN chc_cochera_detalle n
                 ON n.idbusca = CONCAT(p_reemplazo, SUBSTRING(o.idbusca, 7))
              WHERE o.placa = p_original) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'La placa de reemplazo ya tiene registros en la misma fecha y turno que la placa original';
  END IF;
  UPDATE chc_cochera_detalle SET placa = p_reemplazo, idbusca = CONCAT(p_reemplazo, SUBSTRING(idbusca, 7))
   WHERE placa = p_original;
  IF NOT EXISTS (SELECT 1 FROM chc_vehiculos WHERE placa = p_reemplazo) THEN
    UPDATE chc_vehiculos SET placa = p_reemplazo WHERE placa = p_original;
  END IF;
  COMMIT;
END $$

DELIMITER ;
