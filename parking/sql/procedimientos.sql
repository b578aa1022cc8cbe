-- Parking: the queries of the older parking service (datos::Cochera) that the report builders read.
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

DELIMITER ;
