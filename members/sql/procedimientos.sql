-- General registers: the queries and server-side operations of the Generales data service, and
-- the checks that keep counters and billing links consistent whatever a screen sends.
-- The record-level procedures (_Insertar, _Modificar, _Listado, _ObtenerxId) are generated;
-- the listings written here return the columns their screens read by position.
-- Parameters have their column's type (DATE for dates: the gateway sends the empty date for an
-- empty value).
DELIMITER $$

DROP FUNCTION IF EXISTS gen_apenom $$
CREATE FUNCTION gen_apenom(p_apepat VARCHAR(40), p_apemat VARCHAR(40), p_nombres VARCHAR(45))
RETURNS VARCHAR(130) DETERMINISTIC
RETURN TRIM(CONCAT_WS(' ', NULLIF(TRIM(p_apepat), ''), NULLIF(TRIM(p_apemat), ''), NULLIF(TRIM(p_nombres), ''))) $$

-- Age in whole years at a date; empty without a birth date.
DROP FUNCTION IF EXISTS gen_anios $$
CREATE FUNCTION gen_anios(p_fecnac DATE, p_al DATE) RETURNS VARCHAR(3) DETERMINISTIC
RETURN IF(p_fecnac IS NULL OR YEAR(p_fecnac) <= 1900, '', CAST(TIMESTAMPDIFF(YEAR, p_fecnac, p_al) AS CHAR)) $$

-- The value in force of a concept, 0 when it has none.
DROP FUNCTION IF EXISTS gen_valor_concepto $$
CREATE FUNCTION gen_valor_concepto(p_id_concepto VARCHAR(4)) RETURNS DECIMAL(16,6) READS SQL DATA
RETURN IFNULL((SELECT monto FROM cja_seteo_conceptos
                WHERE id_concepto = p_id_concepto AND estado = 1
                ORDER BY fec_inicio DESC, id_registro DESC LIMIT 1), 0) $$

-- What an order line owes: whole cents, half away from zero (ROUND of an exact DECIMAL). Every
-- writer of order lines computes its amount through it, so a header, the sum of its lines, is
-- whole cents too; tariffs and readings keep their own places.
DROP FUNCTION IF EXISTS gen_centimos $$
CREATE FUNCTION gen_centimos(p DECIMAL(30,10)) RETURNS DECIMAL(18,2) DETERMINISTIC NO SQL
RETURN ROUND(p, 2) $$

DROP FUNCTION IF EXISTS gen_parametro $$
CREATE FUNCTION gen_parametro(p_id VARCHAR(5)) RETURNS VARCHAR(500) READS SQL DATA
RETURN IFNULL((SELECT TRIM(valor_parametro) FROM prg_parametros WHERE id_parametro = p_id), '') $$

-- A stall's current link is its newest active one (latest fec_asigna, then highest id). The
-- view gives it for every stall at once, for the listings to join (a stored function in their
-- ON clause would be run once per pair of rows); the two functions serve a single stall.
DROP FUNCTION IF EXISTS gen_link_actual $$
CREATE FUNCTION gen_link_actual(p_id_puesto VARCHAR(5)) RETURNS VARCHAR(10) READS SQL DATA
RETURN (SELECT id_registro FROM gen_socio_puesto WHERE id_puesto = p_id_puesto AND estado = 1
         ORDER BY fec_asigna DESC, id_registro DESC LIMIT 1) $$

DROP FUNCTION IF EXISTS gen_responsable_puesto $$
CREATE FUNCTION gen_responsable_puesto(p_id_puesto VARCHAR(5)) RETURNS VARCHAR(8) READS SQL DATA
RETURN (SELECT id_socio FROM gen_socio_puesto WHERE id_puesto = p_id_puesto AND estado = 1
         ORDER BY fec_asigna DESC, id_registro DESC LIMIT 1) $$

CREATE OR REPLACE VIEW gen_vinculo_actual AS
SELECT v.id_puesto, v.id_registro, v.id_socio, v.tipo, v.fec_asigna
  FROM (SELECT s.id_puesto, s.id_registro, s.id_socio, s.tipo, s.fec_asigna,
               ROW_NUMBER() OVER (PARTITION BY s.id_puesto ORDER BY s.fec_asigna DESC, s.id_registro DESC) AS orden
          FROM gen_socio_puesto s WHERE s.estado = 1) v
 WHERE v.orden = 1 $$

-- ---------------------------------------------------------------- checks on writes

-- (A series' counter moves only by drawing: see the series triggers of core/sql.)

-- A billed contract month keeps its order links while that order exists: an edit made from a row
-- loaded before the billing passes them empty, and is refused. The deletion of the order removes
-- the order first and then releases the month. Nor is a month linked to an order that does not
-- exist (an edit made from a row loaded before that deletion): its rent would never be raised again.
DROP TRIGGER IF EXISTS gen_contratos_detalle_bu $$
CREATE TRIGGER gen_contratos_detalle_bu BEFORE UPDATE ON gen_contratos_detalle FOR EACH ROW
BEGIN
  IF NOT (BINARY NEW.id_cabrecibo = BINARY OLD.id_cabrecibo AND BINARY NEW.id_detrecibo = BINARY OLD.id_detrecibo) THEN
    IF OLD.id_cabrecibo <> '' AND EXISTS (SELECT 1 FROM cja_recibo_cab WHERE id_registro = OLD.id_cabrecibo) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El mes del contrato ya está facturado en una orden de cobro';
    END IF;
    IF NEW.id_cabrecibo <> '' AND NOT EXISTS (SELECT 1 FROM cja_recibo_cab WHERE id_registro = NEW.id_cabrecibo) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La orden de cobro del mes del contrato no existe';
    END IF;
  END IF;
END $$

-- The number of rooms is installation data: the stall procedures neither insert nor update it
-- (the column's default gives a new stall one room), and nothing may set it below one.
DROP TRIGGER IF EXISTS gen_puestos_bi $$
CREATE TRIGGER gen_puestos_bi BEFORE INSERT ON gen_puestos FOR EACH ROW
BEGIN
  IF NEW.numambientes <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El número de ambientes del puesto debe ser mayor que cero';
  END IF;
END $$

DROP TRIGGER IF EXISTS gen_puestos_bu $$
CREATE TRIGGER gen_puestos_bu BEFORE UPDATE ON gen_puestos FOR EACH ROW
BEGIN
  IF NEW.numambientes <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El número de ambientes del puesto debe ser mayor que cero';
  END IF;
END $$

-- A member holds at most one active member link. The person's row is locked so that two
-- workstations assigning at once are taken one after the other.
DROP PROCEDURE IF EXISTS gen_verificar_asignacion $$
CREATE PROCEDURE gen_verificar_asignacion(IN p_id_registro VARCHAR(10), IN p_id_socio VARCHAR(8))
BEGIN
  DECLARE v VARCHAR(8);
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v = NULL;
  SELECT id_persona INTO v FROM gen_personas WHERE id_persona = p_id_socio FOR UPDATE;
  IF EXISTS (SELECT 1 FROM gen_socio_puesto
              WHERE id_socio = p_id_socio AND tipo = 'S' AND estado = 1 AND id_registro <> p_id_registro) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El socio ya tiene un puesto asignado';
  END IF;
END $$

-- A stall has one holder: the assignment screens offer the stalls that were free when they
-- opened, so two workstations may pick the same one. The stall's row is locked before the links
-- are read, so the second of them waits for the first and then sees its link. The holder's own
-- further link (a renewed contract) is allowed.
DROP PROCEDURE IF EXISTS gen_verificar_puesto_libre $$
CREATE PROCEDURE gen_verificar_puesto_libre(IN p_id_registro VARCHAR(10), IN p_id_puesto VARCHAR(5),
                                            IN p_id_socio VARCHAR(8))
BEGIN
  DECLARE v VARCHAR(5);
  DECLARE n INT;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v = NULL;
  SELECT id_puesto INTO v FROM gen_puestos WHERE id_puesto = p_id_puesto FOR UPDATE;
  SELECT COUNT(*) INTO n FROM gen_socio_puesto
   WHERE id_puesto = p_id_puesto AND estado = 1 AND id_socio <> p_id_socio AND id_registro <> p_id_registro;
  IF n > 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El puesto ya está asignado a otra persona';
  END IF;
END $$

DROP TRIGGER IF EXISTS gen_socio_puesto_bi $$
CREATE TRIGGER gen_socio_puesto_bi BEFORE INSERT ON gen_socio_puesto FOR EACH ROW
BEGIN
  IF NEW.estado = 1 THEN
    CALL gen_verificar_puesto_libre(NEW.id_registro, NEW.id_puesto, NEW.id_socio);
  END IF;
  IF NEW.tipo = 'S' AND NEW.estado = 1 THEN
    CALL gen_verificar_asignacion(NEW.id_registro, NEW.id_socio);
  END IF;
END $$

DROP TRIGGER IF EXISTS gen_socio_puesto_bu $$
CREATE TRIGGER gen_socio_puesto_bu BEFORE UPDATE ON gen_socio_puesto FOR EACH ROW
BEGIN
  IF NEW.estado = 1 AND NOT (OLD.estado = 1 AND OLD.id_puesto = NEW.id_puesto AND OLD.id_socio = NEW.id_socio) THEN
    CALL gen_verificar_puesto_libre(NEW.id_registro, NEW.id_puesto, NEW.id_socio);
  END IF;
  IF NEW.tipo = 'S' AND NEW.estado = 1 AND NOT (OLD.tipo = 'S' AND OLD.estado = 1 AND OLD.id_socio = NEW.id_socio) THEN
    CALL gen_verificar_asignacion(NEW.id_registro, NEW.id_socio);
  END IF;
END $$

-- ---------------------------------------------------------------- persons

-- The person lookups and the listing give every column of the person but the scrambled
-- tax-portal key clave_user, which only the person editor reads (gen_persona_editor); they are
-- written here so that the generator leaves them alone.
DROP PROCEDURE IF EXISTS genpersonas_ObtenerxId $$
CREATE PROCEDURE genpersonas_ObtenerxId(IN pidpersona VARCHAR(8))
BEGIN
  SELECT id_persona, numdni, numruc, apepat, apemat, nombres, sexo, fecnac, folio, user_sol, socio, inquilino,
         tercero, reporte_deuda, fecregistro, user_registra, id_estado
    FROM gen_personas WHERE id_persona = pidpersona;
END $$

DROP PROCEDURE IF EXISTS genpersonas_obtener_x_dni $$
CREATE PROCEDURE genpersonas_obtener_x_dni(IN p_numdni VARCHAR(8))
BEGIN
  SELECT id_persona, numdni, numruc, apepat, apemat, nombres, sexo, fecnac, folio, user_sol, socio, inquilino,
         tercero, reporte_deuda, fecregistro, user_registra, id_estado
    FROM gen_personas WHERE numdni = TRIM(p_numdni) ORDER BY id_persona;
END $$

DROP PROCEDURE IF EXISTS genpersonas_Listado $$
CREATE PROCEDURE genpersonas_Listado()
BEGIN
  SELECT id_persona, numdni, numruc, apepat, apemat, nombres, sexo, fecnac, folio, user_sol, socio, inquilino,
         tercero, reporte_deuda, fecregistro, user_registra, id_estado
    FROM gen_personas ORDER BY id_persona;
END $$

-- The person editor's read: the whole row, the scrambled key with it.
DROP PROCEDURE IF EXISTS gen_persona_editor $$
CREATE PROCEDURE gen_persona_editor(IN p_id_persona VARCHAR(8))
BEGIN
  SELECT * FROM gen_personas WHERE id_persona = p_id_persona;
END $$

DROP PROCEDURE IF EXISTS personas_obtener_x_ruc $$
CREATE PROCEDURE personas_obtener_x_ruc(IN p_numruc VARCHAR(11))
BEGIN
  SELECT id_persona, numdni, gen_apenom(apepat, apemat, nombres) AS razsocial
    FROM gen_personas WHERE numruc = TRIM(p_numruc) AND TRIM(p_numruc) <> '' ORDER BY id_persona;
END $$

-- The recipient of earlier issued documents with that DNI or RUC, as the latest valid document
-- named them (a customer never registered as a person is found too); id and the other number
-- null when the document left them empty.
DROP PROCEDURE IF EXISTS gen_obtener_dni_comprobante $$
CREATE PROCEDURE gen_obtener_dni_comprobante(IN p_numdni VARCHAR(8))
BEGIN
  SELECT NULLIF(c.id_persona, '') AS id_persona, NULLIF(c.numruc, '') AS numruc, c.razsocial
    FROM ctb_docemitidos_cab c
   WHERE c.numdni = TRIM(p_numdni) AND TRIM(p_numdni) <> '' AND c.estado = 1
   ORDER BY c.fec_emision DESC, c.id_documento DESC LIMIT 1;
END $$

DROP PROCEDURE IF EXISTS gen_obtener_ruc_comprobante $$
CREATE PROCEDURE gen_obtener_ruc_comprobante(IN p_numruc VARCHAR(11))
BEGIN
  SELECT NULLIF(c.id_persona, '') AS id_persona, NULLIF(c.numdni, '') AS numdni, c.razsocial
    FROM ctb_docemitidos_cab c
   WHERE c.numruc = TRIM(p_numruc) AND TRIM(p_numruc) <> '' AND c.estado = 1
   ORDER BY c.fec_emision DESC, c.id_documento DESC LIMIT 1;
END $$

DROP PROCEDURE IF EXISTS gen_buscar_persona_x_tipo_numero $$
CREATE PROCEDURE gen_buscar_persona_x_tipo_numero(IN p_tipo CHAR(1), IN p_valor VARCHAR(11))
BEGIN
  SELECT id_persona, numdni, numruc, gen_apenom(apepat, apemat, nombres) AS razsocial
    FROM gen_personas
   WHERE TRIM(p_valor) <> ''
     AND CASE p_tipo WHEN 'P' THEN id_persona = TRIM(p_valor)
                     WHEN 'D' THEN numdni = TRIM(p_valor)
                     WHEN 'R' THEN numruc = TRIM(p_valor)
                     ELSE FALSE END
   ORDER BY id_persona;
END $$

DROP PROCEDURE IF EXISTS gen_lis_pers_x_buscar $$
CREATE PROCEDURE gen_lis_pers_x_buscar()
BEGIN
  SELECT gen_apenom(p.apepat, p.apemat, p.nombres) AS apenom, p.id_persona, p.socio,
         IFNULL(d.tdeuda, 0) AS tdeuda
    FROM gen_personas p
    LEFT JOIN (SELECT id_persona, SUM(saldo) AS tdeuda FROM cja_recibo_cab
                WHERE tipo_recibo = 'I' AND saldo > 0 GROUP BY id_persona) d ON d.id_persona = p.id_persona
   ORDER BY apenom, p.id_persona;
END $$

-- Active members: persons flagged as members that hold a member code.
DROP PROCEDURE IF EXISTS gen_lista_socios_activos $$
CREATE PROCEDURE gen_lista_socios_activos()
BEGIN
  SELECT gen_apenom(apepat, apemat, nombres) AS apenom, id_persona
    FROM gen_personas WHERE socio = 1 AND id_persona LIKE 'S%'
   ORDER BY apenom, id_persona;
END $$

DROP PROCEDURE IF EXISTS gen_lista_inquilinos_activos $$
CREATE PROCEDURE gen_lista_inquilinos_activos()
BEGIN
  SELECT gen_apenom(apepat, apemat, nombres) AS apenom, id_persona
    FROM gen_personas WHERE inquilino = 1
   ORDER BY apenom, id_persona;
END $$

-- ---------------------------------------------------------------- contributions, liquidation

-- Contribution lines are those of the monthly contribution concept (parameter cja09).
DROP PROCEDURE IF EXISTS gen_aportaciones_x_socio $$
CREATE PROCEDURE gen_aportaciones_x_socio(IN p_id_socio VARCHAR(8))
BEGIN
  DECLARE v_aporte VARCHAR(4) DEFAULT gen_parametro('cja09');
  SELECT c.id_registro, CONCAT(c.serie, '-', c.correlativo) AS recibo, c.fecemision, d.id_periodo,
         d.monto, d.saldo
    FROM cja_recibo_det d JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
   WHERE c.id_persona = TRIM(p_id_socio) AND c.tipo_recibo = 'I' AND d.id_concepto = v_aporte
   ORDER BY d.id_periodo, c.id_registro;
END $$

DROP PROCEDURE IF EXISTS gen_obtener_saldo_acumulado_aporta $$
CREATE PROCEDURE gen_obtener_saldo_acumulado_aporta(IN p_id_socio VARCHAR(8))
BEGIN
  DECLARE v_aporte VARCHAR(4) DEFAULT gen_parametro('cja09');
  SELECT CAST(IFNULL((SELECT monto_acumulado FROM gen_liquida_socio WHERE id_socio = TRIM(p_id_socio)), 0)
              + IFNULL((SELECT SUM(d.monto - d.saldo)
                          FROM cja_recibo_det d JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
                         WHERE c.id_persona = TRIM(p_id_socio) AND c.tipo_recibo = 'I'
                           AND d.id_concepto = v_aporte), 0) AS DECIMAL(12,2)) AS pptoasig;
END $$

DROP PROCEDURE IF EXISTS gen_deudas_socio_liquida $$
CREATE PROCEDURE gen_deudas_socio_liquida(IN p_id_socio VARCHAR(8))
BEGIN
  SELECT IFNULL(p.codinterno, '') AS puesto, CONCAT(c.serie, '-', c.correlativo) AS recibo, c.fecemision,
         c.id_periodo, c.monto, c.saldo, c.id_registro
    FROM cja_recibo_cab c LEFT JOIN gen_puestos p ON p.id_puesto = c.idpuesto
   WHERE c.id_persona = TRIM(p_id_socio) AND c.tipo_recibo = 'I' AND c.saldo > 0
   ORDER BY c.fecemision, c.id_registro;
END $$

-- What is refunded besides the amount accumulated before (which the liquidation screen adds as
-- its own first line): the contributions paid.
DROP PROCEDURE IF EXISTS gen_liq_devolver_montos $$
CREATE PROCEDURE gen_liq_devolver_montos(IN p_id_socio VARCHAR(8))
BEGIN
  DECLARE v_aporte VARCHAR(4) DEFAULT gen_parametro('cja09');
  SELECT IFNULL(MAX(k.desc_larga), 'APORTACIONES') AS desc_concepto, CAST(SUM(d.monto - d.saldo) AS DECIMAL(12,2)) AS monto
    FROM cja_recibo_det d JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
    LEFT JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
   WHERE c.id_persona = TRIM(p_id_socio) AND c.tipo_recibo = 'I' AND d.id_concepto = v_aporte
  HAVING SUM(d.monto - d.saldo) > 0;
END $$

DROP PROCEDURE IF EXISTS gen_liquidaciones_adeuda $$
CREATE PROCEDURE gen_liquidaciones_adeuda()
BEGIN
  SELECT l.id_liquidacion, l.fec_liquidacion, gen_apenom(p.apepat, p.apemat, p.nombres) AS apenom,
         l.monto_liquida, l.saldo_liquida, l.id_socio
    FROM gen_liquida_socio l LEFT JOIN gen_personas p ON p.id_persona = l.id_socio
   WHERE l.monto_liquida > 0 AND l.saldo_liquida > 0
   ORDER BY l.fec_liquidacion, l.id_liquidacion;
END $$

-- ---------------------------------------------------------------- stalls

-- The stall catalogue writes the 21 stall columns; the number of rooms is not among them (the
-- column's default gives a new stall one room). Written here so the generator leaves them.
DROP PROCEDURE IF EXISTS genpuestos_Insertar $$
CREATE PROCEDURE genpuestos_Insertar(
  IN pidpuesto VARCHAR(5), IN pcodinterno VARCHAR(20), IN pidcategoria VARCHAR(3), IN pnummet2 DECIMAL(10,2),
  IN pcnxelect INT, IN pmedluz VARCHAR(2), IN pmlfunciona INT, IN pcnxagua INT, IN pmedagua VARCHAR(2),
  IN pmafunciona INT, IN pdescripcion VARCHAR(240), IN ptipopuerta VARCHAR(2), IN pidestparedes VARCHAR(2),
  IN pidestpiso VARCHAR(2), IN pcnxcable INT, IN palqmesa INT, IN pnumpuesto INT, IN ptgrasa CHAR(1),
  IN pestado INT, IN pcodmedluz VARCHAR(20), IN pcodmedagua VARCHAR(20))
BEGIN
  INSERT INTO gen_puestos (id_puesto, codinterno, id_categoria, nummet2, cnxelect, medluz, mlfunciona, cnxagua,
                           medagua, mafunciona, descripcion, tipo_puerta, id_estparedes, id_estpiso, cnxcable,
                           alqmesa, numpuesto, tgrasa, estado, codmedluz, codmedagua)
  VALUES (pidpuesto, pcodinterno, pidcategoria, pnummet2, pcnxelect, pmedluz, pmlfunciona, pcnxagua, pmedagua,
          pmafunciona, pdescripcion, ptipopuerta, pidestparedes, pidestpiso, pcnxcable, palqmesa, pnumpuesto,
          ptgrasa, pestado, pcodmedluz, pcodmedagua);
END $$

DROP PROCEDURE IF EXISTS genpuestos_Modificar $$
CREATE PROCEDURE genpuestos_Modificar(
  IN pidpuesto VARCHAR(5), IN pcodinterno VARCHAR(20), IN pidcategoria VARCHAR(3), IN pnummet2 DECIMAL(10,2),
  IN pcnxelect INT, IN pmedluz VARCHAR(2), IN pmlfunciona INT, IN pcnxagua INT, IN pmedagua VARCHAR(2),
  IN pmafunciona INT, IN pdescripcion VARCHAR(240), IN ptipopuerta VARCHAR(2), IN pidestparedes VARCHAR(2),
  IN pidestpiso VARCHAR(2), IN pcnxcable INT, IN palqmesa INT, IN pnumpuesto INT, IN ptgrasa CHAR(1),
  IN pestado INT, IN pcodmedluz VARCHAR(20), IN pcodmedagua VARCHAR(20))
BEGIN
  UPDATE gen_puestos
     SET codinterno = pcodinterno, id_categoria = pidcategoria, nummet2 = pnummet2, cnxelect = pcnxelect,
         medluz = pmedluz, mlfunciona = pmlfunciona, cnxagua = pcnxagua, medagua = pmedagua,
         mafunciona = pmafunciona, descripcion = pdescripcion, tipo_puerta = ptipopuerta,
         id_estparedes = pidestparedes, id_estpiso = pidestpiso, cnxcable = pcnxcable, alqmesa = palqmesa,
         numpuesto = pnumpuesto, tgrasa = ptgrasa, estado = pestado, codmedluz = pcodmedluz, codmedagua = pcodmedagua
   WHERE id_puesto = pidpuesto;
END $$

-- The stall editor (frm_puestos_dato) shows neither the active flag nor the meter codes, and
-- shows the number of rooms: its procedures write just its columns, so an edit leaves the flag and
-- the codes as stored and a new stall starts active, without codes.
DROP PROCEDURE IF EXISTS gen_puesto_dato_insertar $$
CREATE PROCEDURE gen_puesto_dato_insertar(
  IN pidpuesto VARCHAR(5), IN pcodinterno VARCHAR(20), IN pidcategoria VARCHAR(3), IN pnummet2 DECIMAL(10,2),
  IN pcnxelect INT, IN pmedluz VARCHAR(2), IN pmlfunciona INT, IN pcnxagua INT, IN pmedagua VARCHAR(2),
  IN pmafunciona INT, IN pdescripcion VARCHAR(240), IN ptipopuerta VARCHAR(2), IN pidestparedes VARCHAR(2),
  IN pidestpiso VARCHAR(2), IN pcnxcable INT, IN palqmesa INT, IN pnumpuesto INT, IN ptgrasa CHAR(1),
  IN pnumambientes INT)
BEGIN
  INSERT INTO gen_puestos (id_puesto, codinterno, id_categoria, nummet2, cnxelect, medluz, mlfunciona, cnxagua,
                           medagua, mafunciona, descripcion, tipo_puerta, id_estparedes, id_estpiso, cnxcable,
                           alqmesa, numpuesto, tgrasa, numambientes)
  VALUES (pidpuesto, pcodinterno, pidcategoria, pnummet2, pcnxelect, pmedluz, pmlfunciona, pcnxagua, pmedagua,
          pmafunciona, pdescripcion, ptipopuerta, pidestparedes, pidestpiso, pcnxcable, palqmesa, pnumpuesto,
          ptgrasa, pnumambientes);
END $$

DROP PROCEDURE IF EXISTS gen_puesto_dato_modificar $$
CREATE PROCEDURE gen_puesto_dato_modificar(
  IN pidpuesto VARCHAR(5), IN pcodinterno VARCHAR(20), IN pidcategoria VARCHAR(3), IN pnummet2 DECIMAL(10,2),
  IN pcnxelect INT, IN pmedluz VARCHAR(2), IN pmlfunciona INT, IN pcnxagua INT, IN pmedagua VARCHAR(2),
  IN pmafunciona INT, IN pdescripcion VARCHAR(240), IN ptipopuerta VARCHAR(2), IN pidestparedes VARCHAR(2),
  IN pidestpiso VARCHAR(2), IN pcnxcable INT, IN palqmesa INT, IN pnumpuesto INT, IN ptgrasa CHAR(1),
  IN pnumambientes INT)
BEGIN
  UPDATE gen_puestos
     SET codinterno = pcodinterno, id_categoria = pidcategoria, nummet2 = pnummet2, cnxelect = pcnxelect,
         medluz = pmedluz, mlfunciona = pmlfunciona, cnxagua = pcnxagua, medagua = pmedagua,
         mafunciona = pmafunciona, descripcion = pdescripcion, tipo_puerta = ptipopuerta,
         id_estparedes = pidestparedes, id_estpiso = pidestpiso, cnxcable = pcnxcable, alqmesa = palqmesa,
         numpuesto = pnumpuesto, tgrasa = ptgrasa, numambientes = pnumambientes
   WHERE id_puesto = pidpuesto;
END $$

DROP PROCEDURE IF EXISTS genpuestos_Listado $$
CREATE PROCEDURE genpuestos_Listado()
BEGIN
  SELECT p.id_puesto, p.codinterno, IFNULL(c.descripcion, '') AS categoria, p.nummet2, p.numambientes,
         p.cnxelect, p.cnxagua, p.alqmesa, p.cnxcable
    FROM gen_puestos p LEFT JOIN gen_categoria_puestos c ON c.id_categoria = p.id_categoria
   ORDER BY p.id_puesto;
END $$

-- Active stalls without an active link.
DROP PROCEDURE IF EXISTS gen_puestos_disponible $$
CREATE PROCEDURE gen_puestos_disponible()
BEGIN
  SELECT p.id_puesto, p.codinterno AS descripcion, p.codinterno
    FROM gen_puestos p
   WHERE p.estado = 1
     AND NOT EXISTS (SELECT 1 FROM gen_socio_puesto s WHERE s.id_puesto = p.id_puesto AND s.estado = 1)
   ORDER BY p.codinterno;
END $$

DROP FUNCTION IF EXISTS gen_desc_medidor $$
CREATE FUNCTION gen_desc_medidor(p VARCHAR(2)) RETURNS VARCHAR(20) DETERMINISTIC
RETURN CASE p WHEN 'MP' THEN 'MEDIDOR COOPERATIVA' WHEN 'ME' THEN 'MEDIDOR EXTERNO'
              WHEN 'SM' THEN 'SIN MEDIDOR' ELSE '' END $$

DROP PROCEDURE IF EXISTS gen_datos_puestos $$
CREATE PROCEDURE gen_datos_puestos(IN p_id_puesto VARCHAR(5))
BEGIN
  SELECT IFNULL(c.descripcion, '') AS desc_categoria, p.nummet2, p.numambientes,
         IF(p.cnxelect = 1, 'CON CONEXION ELECTRICA', 'SIN CONEXION ELECTRICA') AS desc_cnxelect,
         gen_desc_medidor(p.medluz) AS tipo_medluz, IF(p.mlfunciona = 1, 'FUNCIONAL', 'NO FUNCIONAL') AS func_medluz,
         gen_desc_medidor(p.medagua) AS tipo_medagua, IF(p.mafunciona = 1, 'FUNCIONAL', 'NO FUNCIONAL') AS func_medagua,
         CASE p.tipo_puerta WHEN 'ER' THEN 'PUERTA ENRROLABLE' WHEN 'MD' THEN 'PUERTA MADERA ABATIBLE' ELSE '' END
           AS desc_tipopuerta,
         IFNULL(e.descripcion, '') AS estado_piso, IFNULL(w.descripcion, '') AS estado_pared,
         IF(p.cnxagua = 1, 'CON CONEXION DE AGUA Y DESAGUE', 'SIN CONEXION DE AGUA Y DESAGUE') AS desc_cnxagua
    FROM gen_puestos p
    LEFT JOIN gen_categoria_puestos c ON c.id_categoria = p.id_categoria
    LEFT JOIN gen_estpiso e ON e.id_estado = p.id_estpiso
    LEFT JOIN gen_estparedes w ON w.id_estado = p.id_estparedes
   WHERE p.id_puesto = TRIM(p_id_puesto);
END $$


DROP PROCEDURE IF EXISTS gen_puesto_datos $$
CREATE PROCEDURE gen_puesto_datos(IN p_id_puesto VARCHAR(5))
BEGIN
  DECLARE v_responsable VARCHAR(8) DEFAULT gen_responsable_puesto(TRIM(p_id_puesto));
  SELECT p.id_puesto, p.codinterno, p.id_categoria, p.nummet2, p.cnxelect, p.medluz, p.mlfunciona,
         p.cnxagua, p.medagua, p.mafunciona, p.descripcion, p.tipo_puerta, p.id_estparedes, p.id_estpiso,
         p.cnxcable, p.alqmesa, p.numpuesto, p.tgrasa, p.estado, p.codmedluz, p.codmedagua,
         IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), '') AS responsable,
         IF(r.id_persona IS NULL, 'LIBRE', 'ASIGNADO') AS esta_asigna
    FROM gen_puestos p LEFT JOIN gen_personas r ON r.id_persona = v_responsable
   WHERE p.id_puesto = TRIM(p_id_puesto);
END $$

DROP PROCEDURE IF EXISTS gen_historial_puesto $$
CREATE PROCEDURE gen_historial_puesto(IN p_id_puesto VARCHAR(5))
BEGIN
  SELECT IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), '') AS responsable, s.tipo, s.fec_asigna, s.fec_baja,
         IF(s.estado = 1, 'ACTIVO', 'LIBERADO') AS desc_estado, s.id_registro, s.estado
    FROM gen_socio_puesto s LEFT JOIN gen_personas r ON r.id_persona = s.id_socio
   WHERE s.id_puesto = TRIM(p_id_puesto)
   ORDER BY s.fec_asigna, s.id_registro;
END $$

DROP PROCEDURE IF EXISTS gen_padron_puestos $$
CREATE PROCEDURE gen_padron_puestos()
BEGIN
  SELECT p.id_puesto, p.codinterno, p.descripcion, p.numpuesto,
         IF(p.cnxelect = 1, 'SI', 'NO') AS conex_luz, gen_desc_medidor(p.medluz) AS origen_medluz,
         IF(p.mlfunciona = 1, 'SI', 'NO') AS ml_funciona,
         IF(p.cnxagua = 1, 'SI', 'NO') AS conex_agua, gen_desc_medidor(p.medagua) AS origen_medagua,
         IF(p.mafunciona = 1, 'SI', 'NO') AS ma_funciona, IF(p.cnxcable = 1, 'SI', 'NO') AS cnxcable,
         IF(p.tgrasa IN ('A', 'B'), 'SI', 'NO') AS afec_tgrasa,
         CASE p.tgrasa WHEN 'A' THEN 'PAGO DE TARIFA 01' WHEN 'B' THEN 'PAGO DE TARIFA 02'
                       ELSE 'NO AFECTO A PAGO' END AS tarif_tgrasa,
         CASE s.tipo WHEN 'S' THEN 'ASIGNADO' WHEN 'A' THEN 'ALQUILADO' ELSE 'LIBRE' END AS forma_asignacion,
         IFNULL(s.fec_asigna, DATE '1900-01-01') AS desde,
         IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), '') AS persona_asiganda
    FROM gen_puestos p
    LEFT JOIN gen_vinculo_actual s ON s.id_puesto = p.id_puesto
    LEFT JOIN gen_personas r ON r.id_persona = s.id_socio
   WHERE p.estado = 1
   ORDER BY p.codinterno;
END $$

DROP PROCEDURE IF EXISTS gen_listado_puestos_trampa_agua $$
CREATE PROCEDURE gen_listado_puestos_trampa_agua()
BEGIN
  SELECT p.id_puesto, gen_apenom(r.apepat, r.apemat, r.nombres) AS apenom, p.codinterno AS descripcion,
         IF(p.tgrasa = 'A', 'PAGO DE TARIFA 01', 'PAGO DE TARIFA 02') AS desc_tarifa,
         r.id_persona, r.numdni, r.numruc, p.tgrasa
    FROM gen_puestos p
    JOIN gen_vinculo_actual s ON s.id_puesto = p.id_puesto
    JOIN gen_personas r ON r.id_persona = s.id_socio
   WHERE p.estado = 1 AND p.tgrasa IN ('A', 'B')
   ORDER BY p.codinterno;
END $$

DROP PROCEDURE IF EXISTS gen_medida_servicios_x_puesto $$
CREATE PROCEDURE gen_medida_servicios_x_puesto(IN p_id_puesto VARCHAR(5), IN p_id_periodo VARCHAR(6))
BEGIN
  SELECT 'LUZ' AS servicio, id_registro, id_periodo, med_anterior, medida, calc_consumo, monto_facturar
    FROM gen_consumo_electrico WHERE id_puesto = TRIM(p_id_puesto) AND id_periodo = TRIM(p_id_periodo)
  UNION ALL
  SELECT 'AGUA', id_registro, id_periodo, med_anterior, medida, calc_consumo, monto_facturar
    FROM gen_consumo_agua WHERE id_puesto = TRIM(p_id_puesto) AND id_periodo = TRIM(p_id_periodo);
END $$

DROP PROCEDURE IF EXISTS puestos_activos_x_persona $$
CREATE PROCEDURE puestos_activos_x_persona(IN p_id_persona VARCHAR(8))
BEGIN
  SELECT s.id_registro, s.tipo, s.id_puesto, p.codinterno, s.fec_asigna
    FROM gen_socio_puesto s JOIN gen_puestos p ON p.id_puesto = s.id_puesto
   WHERE s.id_socio = TRIM(p_id_persona) AND s.estado = 1
   ORDER BY s.fec_asigna, s.id_registro;
END $$

-- ---------------------------------------------------------------- series, links

DROP PROCEDURE IF EXISTS genseriesrecibos_Listado $$
CREATE PROCEDURE genseriesrecibos_Listado()
BEGIN
  SELECT id_serie, serie, correlativo, tipo, estado,
         CASE tipo WHEN 'I' THEN 'INGRESO' WHEN 'E' THEN 'EGRESO' ELSE '' END AS desc_tipo
    FROM gen_series_recibos ORDER BY id_serie;
END $$

DROP PROCEDURE IF EXISTS gen_lista_puestos_asignados_socios $$
CREATE PROCEDURE gen_lista_puestos_asignados_socios()
BEGIN
  SELECT s.id_puesto, p.codinterno AS desc_puesto, s.id_socio, gen_apenom(r.apepat, r.apemat, r.nombres) AS socio,
         s.fec_asigna, s.id_registro
    FROM gen_socio_puesto s
    JOIN gen_puestos p ON p.id_puesto = s.id_puesto
    JOIN gen_personas r ON r.id_persona = s.id_socio
   WHERE s.tipo = 'S' AND s.estado = 1
   ORDER BY p.codinterno;
END $$

DROP PROCEDURE IF EXISTS gen_hist_asigna_persona_puesto $$
CREATE PROCEDURE gen_hist_asigna_persona_puesto(IN p_id_persona VARCHAR(8))
BEGIN
  SELECT s.tipo, IF(s.estado = 1, 'ACTIVO', 'LIBERADO') AS desc_estado, IFNULL(p.codinterno, '') AS desc_puesto,
         s.fec_asigna, s.estado, s.fec_baja
    FROM gen_socio_puesto s LEFT JOIN gen_puestos p ON p.id_puesto = s.id_puesto
   WHERE s.id_socio = TRIM(p_id_persona)
   ORDER BY s.fec_asigna, s.id_registro;
END $$

-- Every link in force, a member's ("S") or a tenant's ("A"), with its person and stall.
DROP PROCEDURE IF EXISTS gen_socios_puesto_activos $$
CREATE PROCEDURE gen_socios_puesto_activos()
BEGIN
  SELECT r.id_persona, r.numdni, gen_apenom(r.apepat, r.apemat, r.nombres) AS apenom, p.codinterno,
         s.tipo, s.fec_asigna
    FROM gen_socio_puesto s
    JOIN gen_personas r ON r.id_persona = s.id_socio
    JOIN gen_puestos p ON p.id_puesto = s.id_puesto
   WHERE s.estado = 1
   ORDER BY apenom, p.codinterno;
END $$

DROP PROCEDURE IF EXISTS gen_obtener_puestos_asignados_x_socio $$
CREATE PROCEDURE gen_obtener_puestos_asignados_x_socio(IN p_id_socio VARCHAR(8))
BEGIN
  SELECT CAST(COUNT(*) AS CHAR) AS pptoasig
    FROM gen_socio_puesto WHERE id_socio = TRIM(p_id_socio) AND estado = 1;
END $$

-- ---------------------------------------------------------------- assemblies, staff

-- What each member owes of the orders up to the assembly's period, by the payment deadline.
DROP PROCEDURE IF EXISTS gen_lista_socios_asamblea_actual $$
CREATE PROCEDURE gen_lista_socios_asamblea_actual(IN p_id_periodo VARCHAR(6), IN p_feclimpago DATE)
BEGIN
  DECLARE v_limite DATE DEFAULT p_feclimpago;
  SELECT p.id_persona, p.numdni, gen_apenom(p.apepat, p.apemat, p.nombres) AS apenom,
         gen_anios(p.fecnac, v_limite) AS anios,
         CAST(IFNULL((SELECT SUM(c.saldo) FROM cja_recibo_cab c
                       WHERE c.id_persona = p.id_persona AND c.tipo_recibo = 'I' AND c.saldo > 0
                         AND c.id_periodo <> '' AND c.id_periodo <= TRIM(p_id_periodo)
                         AND c.fecemision <= v_limite), 0) AS DECIMAL(12,2)) AS deuda
    FROM gen_personas p
   WHERE p.socio = 1 AND p.id_persona LIKE 'S%'
   ORDER BY apenom, p.id_persona;
END $$

DROP PROCEDURE IF EXISTS gen_asistencia_asamblea_socio $$
CREATE PROCEDURE gen_asistencia_asamblea_socio(IN p_id_asamblea VARCHAR(10))
BEGIN
  SELECT p.id_persona, gen_apenom(p.apepat, p.apemat, p.nombres) AS apenom, p.numdni, p.id_estado AS estado,
         IF(a.id_registro IS NULL, '0', '1') AS asistencia, IFNULL(a.id_registro, '0000000000') AS id_registro,
         gen_anios(p.fecnac, IFNULL(c.fecasamblea, CURDATE())) AS anios
    FROM gen_personas p
    LEFT JOIN gen_asamblea_cab c ON c.id_asamblea = TRIM(p_id_asamblea)
    LEFT JOIN gen_asistencia_asamblea a ON a.id_asamblea = TRIM(p_id_asamblea) AND a.id_socio = p.id_persona
   WHERE p.socio = 1 AND p.id_persona LIKE 'S%'
   ORDER BY apenom, p.id_persona;
END $$

DROP PROCEDURE IF EXISTS genpersonal_Listado $$
CREATE PROCEDURE genpersonal_Listado()
BEGIN
  SELECT s.numdni, gen_apenom(s.apepat, s.apemat, s.nombres) AS apenom, IFNULL(c.descripcion, '') AS cargo, s.estado
    FROM gen_personal s LEFT JOIN gen_cargos c ON c.id_cargo = s.id_cargo
   ORDER BY apenom, s.numdni;
END $$

-- Every active staff member may be named responsible of a parking sheet.
DROP PROCEDURE IF EXISTS gen_reponsables_cochera $$
CREATE PROCEDURE gen_reponsables_cochera()
BEGIN
  SELECT gen_apenom(apepat, apemat, nombres) AS apenom, numdni
    FROM gen_personal WHERE estado = 1 ORDER BY apenom, numdni;
END $$

-- One row per staff member who records attendance and day of the range, attended or not.
DROP PROCEDURE IF EXISTS regasist_consulta_asistencia $$
CREATE PROCEDURE regasist_consulta_asistencia(IN p_desde DATE, IN p_hasta DATE)
BEGIN
  DECLARE v_desde DATE DEFAULT p_desde;
  DECLARE v_hasta DATE DEFAULT p_hasta;
  WITH RECURSIVE dias (fecha) AS (
    SELECT v_desde WHERE v_desde <= v_hasta AND DATEDIFF(v_hasta, v_desde) <= 3660
    UNION ALL SELECT fecha + INTERVAL 1 DAY FROM dias WHERE fecha < v_hasta)
  SELECT d.fecha, s.numdni AS id_persona, gen_apenom(s.apepat, s.apemat, s.nombres) AS apenom,
         IFNULL(c.descripcion, '') AS cargo, IFNULL(r.horingreso, '') AS horingreso, IFNULL(r.horsalida, '') AS horsalida
    FROM dias d
    JOIN gen_personal s ON s.regasistencia = 1
    LEFT JOIN gen_cargos c ON c.id_cargo = s.id_cargo
    LEFT JOIN gen_regasistencia r ON r.id_persona = s.numdni AND r.fecha = d.fecha
   ORDER BY d.fecha, apenom, s.numdni;
END $$

-- ---------------------------------------------------------------- received documents

-- The day's register: identifier, sender, the kind's name, date and time first (the grid shows
-- them), then the scan. `id_archivo` names a stored scan that has content, or is empty.
DROP PROCEDURE IF EXISTS mp_recepcionado_x_fecha $$
CREATE PROCEDURE mp_recepcionado_x_fecha(IN p_fecha DATE)
BEGIN
  SELECT d.id_registro, d.nomremite, IFNULL(t.descripcion, '') AS documento,
         d.fecrecepcion, CONCAT(d.horrecep, ':', d.minrecep) AS hora,
         IFNULL((SELECT MIN(a.id_registro) FROM gen_archivos a
                  WHERE a.id_documento = d.id_registro AND a.archivo IS NOT NULL), '') AS id_archivo,
         d.coddocumento
    FROM mp_documento d LEFT JOIN mp_tipodocumento t ON t.id_tdoc = d.id_tdocumento
   WHERE d.fecrecepcion = p_fecha
   ORDER BY d.horrecep, d.minrecep, d.id_registro;
END $$

-- Every received document, newest first; the period's name is the period table's, or worked out
-- from the date when that period has no row; `usuario` is the registering user's name.
DROP PROCEDURE IF EXISTS mp_registro_todos_recepcion $$
CREATE PROCEDURE mp_registro_todos_recepcion()
BEGIN
  SELECT d.id_registro, DATE_FORMAT(d.fecrecepcion, '%Y%m') AS id_periodo,
         IFNULL(NULLIF(TRIM(pe.nomperiodo), ''),
                CONCAT(ELT(MONTH(d.fecrecepcion), 'ENERO', 'FEBRERO', 'MARZO', 'ABRIL', 'MAYO', 'JUNIO', 'JULIO',
                           'AGOSTO', 'SEPTIEMBRE', 'OCTUBRE', 'NOVIEMBRE', 'DICIEMBRE'),
                       ' - ', YEAR(d.fecrecepcion))) AS nomperiodo,
         d.nomremite, IFNULL(t.descripcion, '') AS documento, d.coddocumento, d.fecrecepcion,
         CONCAT(d.horrecep, ':', d.minrecep) AS hora,
         IFNULL(gen_apenom(s.apepat, s.apemat, s.nombres), '') AS perrececep, IFNULL(c.descripcion, '') AS carrecep,
         d.desc_tenor, d.observa, d.numfolio, IFNULL(u.nombre_usuario, d.id_userregistra) AS usuario,
         IFNULL((SELECT MIN(a.id_registro) FROM gen_archivos a
                  WHERE a.id_documento = d.id_registro AND a.archivo IS NOT NULL), '') AS id_archivo
    FROM mp_documento d
    LEFT JOIN mp_tipodocumento t ON t.id_tdoc = d.id_tdocumento
    LEFT JOIN gen_personal s ON s.numdni = d.id_destino
    LEFT JOIN gen_cargos c ON c.id_cargo = s.id_cargo
    LEFT JOIN seg_usuarios u ON u.id_usuario = d.id_userregistra
    LEFT JOIN prg_periodo pe ON pe.id_periodo = DATE_FORMAT(d.fecrecepcion, '%Y%m')
   ORDER BY d.fecrecepcion DESC, d.horrecep DESC, d.minrecep DESC, d.id_registro DESC;
END $$

DROP PROCEDURE IF EXISTS mp_recepcionado_x_periodo $$
CREATE PROCEDURE mp_recepcionado_x_periodo(IN p_desde DATE, IN p_hasta DATE)
BEGIN
  SELECT d.id_registro, IFNULL(t.descripcion, '') AS documento, d.coddocumento, d.nomremite, d.fecrecepcion,
         CONCAT(d.horrecep, ':', d.minrecep) AS hora, d.numfolio,
         IFNULL(gen_apenom(s.apepat, s.apemat, s.nombres), '') AS perrececep, IFNULL(c.descripcion, '') AS carrecep,
         d.desc_tenor, d.observa, IFNULL(u.nombre_usuario, d.id_userregistra) AS usuario
    FROM mp_documento d
    LEFT JOIN mp_tipodocumento t ON t.id_tdoc = d.id_tdocumento
    LEFT JOIN gen_personal s ON s.numdni = d.id_destino
    LEFT JOIN gen_cargos c ON c.id_cargo = s.id_cargo
    LEFT JOIN seg_usuarios u ON u.id_usuario = d.id_userregistra
   WHERE d.fecrecepcion BETWEEN LEAST(p_desde, p_hasta) AND GREATEST(p_desde, p_hasta)
   ORDER BY d.fecrecepcion, d.horrecep, d.minrecep, d.id_registro;
END $$

-- ---------------------------------------------------------------- readings, periods

-- A template row stays editable while its reading is unbilled and the stall has no monthly
-- order for the period.
DROP PROCEDURE IF EXISTS serv_plantilla_medida_luz $$
CREATE PROCEDURE serv_plantilla_medida_luz(IN p_id_periodo VARCHAR(6))
BEGIN
  SELECT p.codinterno AS desc_puesto, p.id_puesto, IFNULL(r.id_persona, '') AS id_socio,
         IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), '') AS apenom,
         CASE s.tipo WHEN 'S' THEN 'SOCIO' WHEN 'A' THEN 'INQUILINO' ELSE 'LIBRE' END AS condicion,
         IFNULL(m.id_registro, 'MED-NO-REG') AS id_registro,
         IF(IFNULL(m.id_detrec, '') = '' AND o.id_registro IS NULL, '1', '0') AS editable,
         IFNULL(m.med_anterior,
                IFNULL((SELECT a.medida FROM gen_consumo_electrico a
                         WHERE a.id_puesto = p.id_puesto AND a.id_periodo < TRIM(p_id_periodo)
                         ORDER BY a.id_periodo DESC LIMIT 1), 0)) AS medanterior,
         IFNULL(m.medida, 0) AS med_actual
    FROM gen_puestos p
    LEFT JOIN gen_vinculo_actual s ON s.id_puesto = p.id_puesto
    LEFT JOIN gen_personas r ON r.id_persona = s.id_socio
    LEFT JOIN gen_consumo_electrico m ON m.id_puesto = p.id_puesto AND m.id_periodo = TRIM(p_id_periodo)
    LEFT JOIN ope_recmens_puesto o ON o.id_puesto = p.id_puesto AND o.id_periodo = TRIM(p_id_periodo)
   WHERE p.estado = 1 AND p.cnxelect = 1 AND p.medluz = 'MP' AND p.mlfunciona = 1
   ORDER BY p.codinterno;
END $$

DROP PROCEDURE IF EXISTS serv_plantilla_medida_agua $$
CREATE PROCEDURE serv_plantilla_medida_agua(IN p_id_periodo VARCHAR(6))
BEGIN
  SELECT p.codinterno AS desc_puesto, p.id_puesto, IFNULL(r.id_persona, '') AS id_socio,
         IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), '') AS apenom,
         CASE s.tipo WHEN 'S' THEN 'SOCIO' WHEN 'A' THEN 'INQUILINO' ELSE 'LIBRE' END AS condicion,
         IFNULL(m.id_registro, 'MED-NO-REG') AS id_registro,
         IF(IFNULL(m.id_detrec, '') = '' AND o.id_registro IS NULL, '1', '0') AS editable,
         IFNULL(m.med_anterior,
                IFNULL((SELECT a.medida FROM gen_consumo_agua a
                         WHERE a.id_puesto = p.id_puesto AND a.id_periodo < TRIM(p_id_periodo)
                         ORDER BY a.id_periodo DESC LIMIT 1), 0)) AS medanterior,
         IFNULL(m.medida, 0) AS med_actual
    FROM gen_puestos p
    LEFT JOIN gen_vinculo_actual s ON s.id_puesto = p.id_puesto
    LEFT JOIN gen_personas r ON r.id_persona = s.id_socio
    LEFT JOIN gen_consumo_agua m ON m.id_puesto = p.id_puesto AND m.id_periodo = TRIM(p_id_periodo)
    LEFT JOIN ope_recmens_puesto o ON o.id_puesto = p.id_puesto AND o.id_periodo = TRIM(p_id_periodo)
   WHERE p.estado = 1 AND p.cnxagua = 1 AND p.medagua = 'MP' AND p.mafunciona = 1
   ORDER BY p.codinterno;
END $$

DROP PROCEDURE IF EXISTS serv_plantilla_alquiler_mesas $$
CREATE PROCEDURE serv_plantilla_alquiler_mesas(IN p_id_periodo VARCHAR(6))
BEGIN
  SELECT p.codinterno AS desc_puesto, p.id_puesto, IFNULL(r.id_persona, '') AS id_socio,
         IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), '') AS apenom,
         CASE s.tipo WHEN 'S' THEN 'SOCIO' WHEN 'A' THEN 'INQUILINO' ELSE 'LIBRE' END AS condicion,
         IFNULL(m.id_registro, 'MED-NO-REG') AS id_registro,
         IF(IFNULL(m.id_recibo, '') = '' AND o.id_registro IS NULL, '1', '0') AS editable,
         IFNULL(m.numdias, 0) AS numdias, IFNULL(m.num_mesas, 0) AS num_mesas, IFNULL(m.monto_calculo, 0) AS calculo
    FROM gen_puestos p
    LEFT JOIN gen_vinculo_actual s ON s.id_puesto = p.id_puesto
    LEFT JOIN gen_personas r ON r.id_persona = s.id_socio
    LEFT JOIN gen_consumo_alquiler_mesas m ON m.id_registro =
         (SELECT y.id_registro FROM gen_consumo_alquiler_mesas y
           WHERE y.id_puesto = p.id_puesto AND y.id_perfactura = TRIM(p_id_periodo) ORDER BY y.id_registro LIMIT 1)
    LEFT JOIN ope_recmens_puesto o ON o.id_puesto = p.id_puesto AND o.id_periodo = TRIM(p_id_periodo)
   WHERE p.estado = 1 AND p.alqmesa = 1
   ORDER BY p.codinterno;
END $$

DROP PROCEDURE IF EXISTS gen_medidas_luz $$
CREATE PROCEDURE gen_medidas_luz()
BEGIN
  SELECT m.id_periodo, IFNULL(pe.nomperiodo, '') AS desc_periodo, p.codinterno AS cod_puesto, m.med_anterior,
         m.medida, m.calc_consumo, m.monto_facturar, m.fec_medida, m.id_userreg AS user_registro, m.id_registro
    FROM gen_consumo_electrico m
    LEFT JOIN gen_puestos p ON p.id_puesto = m.id_puesto
    LEFT JOIN prg_periodo pe ON pe.id_periodo = m.id_periodo
   ORDER BY m.id_periodo DESC, p.codinterno;
END $$

DROP PROCEDURE IF EXISTS gen_medidas_agua $$
CREATE PROCEDURE gen_medidas_agua()
BEGIN
  SELECT m.id_periodo, IFNULL(pe.nomperiodo, '') AS desc_periodo, p.codinterno AS cod_puesto, m.med_anterior,
         m.medida, m.calc_consumo, m.monto_facturar, m.fec_medida, m.id_userreg AS user_registro, m.id_registro
    FROM gen_consumo_agua m
    LEFT JOIN gen_puestos p ON p.id_puesto = m.id_puesto
    LEFT JOIN prg_periodo pe ON pe.id_periodo = m.id_periodo
   ORDER BY m.id_periodo DESC, p.codinterno;
END $$

DROP PROCEDURE IF EXISTS prg_periodo_lista $$
CREATE PROCEDURE prg_periodo_lista()
BEGIN
  SELECT id_periodo, nomperiodo FROM prg_periodo ORDER BY id_periodo;
END $$

-- ---------------------------------------------------------------- monthly orders

-- A period's stalls with their order state; mlfunciona/mafunciona are 1 exactly for the services
-- whose build needs the period's reading (ope_toma_servicio: connected own meter that works).
DROP PROCEDURE IF EXISTS gen_puestos_puesto_recibo_x_periodo $$
CREATE PROCEDURE gen_puestos_puesto_recibo_x_periodo(IN p_id_periodo VARCHAR(6))
BEGIN
  SELECT CAST((SELECT COUNT(*) FROM ope_recmens_puesto o
                WHERE o.id_puesto = p.id_puesto AND o.id_periodo = TRIM(p_id_periodo)) AS CHAR) AS rec_mensual,
         p.codinterno AS descripcion, p.id_puesto,
         IFNULL(gen_apenom(r.apepat, r.apemat, r.nombres), '') AS responsable,
         ope_toma_servicio(p.cnxelect, p.medluz, p.mlfunciona) AS mlfunciona,
         ope_toma_servicio(p.cnxagua, p.medagua, p.mafunciona) AS mafunciona,
         CAST((SELECT COUNT(*) FROM gen_consumo_electrico l
                WHERE l.id_puesto = p.id_puesto AND l.id_periodo = TRIM(p_id_periodo)) AS CHAR) AS medluz,
         CAST((SELECT COUNT(*) FROM gen_consumo_agua a
                WHERE a.id_puesto = p.id_puesto AND a.id_periodo = TRIM(p_id_periodo)) AS CHAR) AS medagua,
         IFNULL(s.id_socio, 'XXXXXXXX') AS id_persona, IFNULL(s.tipo, '') AS tipo
    FROM gen_puestos p
    LEFT JOIN gen_vinculo_actual s ON s.id_puesto = p.id_puesto
    LEFT JOIN gen_personas r ON r.id_persona = s.id_socio
   WHERE p.estado = 1
   ORDER BY p.codinterno;
END $$

-- A number parameter (contents of prg_parametros are text): 0 when empty or not a number.
DROP FUNCTION IF EXISTS gen_parametro_numero $$
CREATE FUNCTION gen_parametro_numero(p_id VARCHAR(5)) RETURNS DECIMAL(16,6) READS SQL DATA
BEGIN
  DECLARE v VARCHAR(500) DEFAULT gen_parametro(p_id);
  RETURN IF(v REGEXP '^-?[0-9]+([.][0-9]+)?$', CAST(v AS DECIMAL(16,6)), 0);
END $$

-- Builds a stall's monthly order for a period: the holder is the stall's current link (an active
-- stall without one is refused), the order is emitted today, and the rest is billing's monthly
-- build (cja_generar_ocobro_mensual, a block of one of cja_generar_ocobros_mensuales): one set of
-- charge rules, one transaction with the stall locked and its control row checked first; the
-- control row's unique key refuses a second order, also from another workstation.
DROP PROCEDURE IF EXISTS gen_generar_recmensual $$
CREATE PROCEDURE gen_generar_recmensual(IN p_id_puesto VARCHAR(5), IN p_id_periodo VARCHAR(6),
                                        IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_fecha DATE DEFAULT CURDATE();
  CALL cja_generar_ocobro_mensual(p_id_puesto, p_id_periodo, NULL, v_fecha,
       CONCAT('Orden de Cobro Mensual generada el: ', DATE_FORMAT(v_fecha, '%d/%m/%Y'), ' por: ', TRIM(p_id_usuario)),
       p_id_usuario);
END $$

-- The pending run's block: the stalls of p_puestos (a JSON array of stall ids, in the order the
-- screen sends them) built as gen_generar_recmensual builds each one, holder, date and gloss
-- alike, in one transaction with the block's stalls locked in one statement, in key order.
-- Under the lock each stall is checked again as the single call checks it; the stalls before the
-- first refused one are built and committed, none after it. One row: `generadas` (the orders
-- built), `id_puesto` and `mensaje` (the refused stall and the refusal's text, both '' when none
-- was refused). A failure of the build itself leaves nothing of the block and fails the call.
DROP PROCEDURE IF EXISTS gen_generar_recmensual_lote $$
CREATE PROCEDURE gen_generar_recmensual_lote(IN p_puestos LONGTEXT, IN p_id_periodo VARCHAR(6),
                                             IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_fecha DATE DEFAULT CURDATE();
  DECLARE v_generadas INT;
  DECLARE v_puesto VARCHAR(5);
  DECLARE v_mensaje VARCHAR(200);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    DROP TEMPORARY TABLE IF EXISTS tmp_om_bloque;
    RESIGNAL;
  END;

  IF JSON_VALID(p_puestos) IS NOT TRUE OR JSON_TYPE(p_puestos) <> 'ARRAY' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Los puestos a generar no tienen la forma esperada';
  END IF;
  CALL cja_crear_bloque_mensual();
  INSERT INTO tmp_om_bloque (n, id_puesto, id_persona)
  SELECT j.n, TRIM(IFNULL(j.id_puesto, '')), NULL
    FROM JSON_TABLE(p_puestos, '$[*]' COLUMNS (n FOR ORDINALITY, id_puesto VARCHAR(30) PATH '$')) j;
  CALL cja_generar_ocobros_mensuales(p_id_periodo, v_fecha,
       CONCAT('Orden de Cobro Mensual generada el: ', DATE_FORMAT(v_fecha, '%d/%m/%Y'), ' por: ', TRIM(p_id_usuario)),
       p_id_usuario, v_generadas, v_puesto, v_mensaje);
  SELECT v_generadas AS generadas, v_puesto AS id_puesto, v_mensaje AS mensaje;
END $$

-- Deletes a stall's monthly order of a period with its lines and control rows, and releases the
-- readings, rentals and contract months it billed. Refused when anything of the order has been
-- paid: a payment row, a settled or part-paid line, or a line paid through a fund or voucher;
-- and when it carries a late-payment surcharge (castigado). The stall is locked first, as every
-- writer of its readings does (docs/datos.md), and only its own readings are read for the release.
DROP PROCEDURE IF EXISTS gen_eliminar_orden_cobro $$
CREATE PROCEDURE gen_eliminar_orden_cobro(IN p_id_puesto VARCHAR(5), IN p_id_periodo VARCHAR(6))
BEGIN
  DECLARE v_cab VARCHAR(10);
  DECLARE v_bloqueo INT;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_cab = NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  START TRANSACTION;
  SELECT COUNT(*) INTO v_bloqueo FROM gen_puestos WHERE id_puesto = TRIM(p_id_puesto) FOR UPDATE;
  SELECT id_recibo INTO v_cab FROM ope_recmens_puesto
   WHERE id_puesto = TRIM(p_id_puesto) AND id_periodo = TRIM(p_id_periodo) FOR UPDATE;
  IF v_cab IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El puesto no tiene orden de cobro mensual en el periodo';
  END IF;
  SELECT COUNT(*) INTO v_bloqueo FROM cja_recibo_cab WHERE id_registro = v_cab FOR UPDATE;
  IF EXISTS (SELECT 1 FROM cja_recibo_pago WHERE id_recibo = v_cab)
     OR EXISTS (SELECT 1 FROM cja_recibo_cab WHERE id_registro = v_cab AND saldo <> monto)
     OR EXISTS (SELECT 1 FROM cja_recibo_det WHERE id_cabecera = v_cab
                   AND (saldo <> monto OR id_regmovcaja NOT IN ('', '0000000000') OR id_fondo_cab <> '')) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La orden de cobro tiene pagos registrados, no se puede eliminar';
  END IF;
  IF EXISTS (SELECT 1 FROM cja_recibo_cab WHERE id_registro = v_cab AND castigado = 1) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Este Orden de Cobro cuenta con recargo por pago a destiempo, no es posible eliminarla';
  END IF;
  UPDATE gen_consumo_electrico SET id_detrec = ''
   WHERE id_puesto = TRIM(p_id_puesto) AND id_detrec <> ''
     AND id_detrec IN (SELECT id_registro FROM cja_recibo_det WHERE id_cabecera = v_cab);
  UPDATE gen_consumo_agua SET id_detrec = ''
   WHERE id_puesto = TRIM(p_id_puesto) AND id_detrec <> ''
     AND id_detrec IN (SELECT id_registro FROM cja_recibo_det WHERE id_cabecera = v_cab);
  UPDATE gen_consumo_alquiler_mesas SET id_recibo = '' WHERE id_recibo = v_cab;
  DELETE FROM cja_recibo_det WHERE id_cabecera = v_cab;
  DELETE FROM ope_recmens_puesto WHERE id_recibo = v_cab;
  DELETE FROM cja_recibo_cab WHERE id_registro = v_cab;
  -- Once the order is gone its contract months may be released (see gen_contratos_detalle_bu).
  UPDATE gen_contratos_detalle SET id_cabrecibo = '', id_detrecibo = '' WHERE id_cabrecibo = v_cab;
  COMMIT;
END $$

-- The stall's monthly order of a period, when it has one.
DROP PROCEDURE IF EXISTS generar_recibo_mensual $$
CREATE PROCEDURE generar_recibo_mensual(IN p_id_puesto VARCHAR(5), IN p_id_persona VARCHAR(8),
                                        IN p_id_periodo VARCHAR(6), IN p_id_usuario VARCHAR(10))
BEGIN
  SELECT c.id_registro, c.serie, c.correlativo, c.fecemision, c.id_persona, c.id_periodo, c.monto, c.saldo
    FROM ope_recmens_puesto o JOIN cja_recibo_cab c ON c.id_registro = o.id_recibo
   WHERE o.id_puesto = TRIM(p_id_puesto) AND o.id_periodo = TRIM(p_id_periodo)
     AND (TRIM(p_id_persona) = '' OR o.id_persona = TRIM(p_id_persona));
END $$

-- ---------------------------------------------------------------- contracts

DROP PROCEDURE IF EXISTS gen_datos_contrato_alq $$
CREATE PROCEDURE gen_datos_contrato_alq(IN p_id_contrato VARCHAR(10))
BEGIN
  SELECT gen_apenom(r.apepat, r.apemat, r.nombres) AS nomape_arrenda, r.numdni AS numdni_arrenda, k.direc_persona,
         p.codinterno AS puesto, p.nummet2 AS mt2, p.numambientes AS numambiente,
         IFNULL(w.descripcion, '') AS estpared, IFNULL(e.descripcion, '') AS estpiso,
         CASE p.tipo_puerta WHEN 'ER' THEN 'PUERTA ENRROLABLE' WHEN 'MD' THEN 'PUERTA MADERA ABATIBLE' ELSE '' END
           AS tipo_puerta,
         k.uso_local, (SELECT COUNT(*) FROM gen_contratos_detalle d WHERE d.id_contrato = k.id_contrato) AS nummeses,
         k.fec_inicio, k.fec_fin, k.fec_gencontrato, k.monto_mensual, k.monto_garantia, k.ajuste_garantia,
         k.tipo_contrato
    FROM gen_contratos_cabecera k
    LEFT JOIN gen_personas r ON r.id_persona = k.id_persona
    LEFT JOIN gen_puestos p ON p.id_puesto = k.id_puesto
    LEFT JOIN gen_estparedes w ON w.id_estado = p.id_estparedes
    LEFT JOIN gen_estpiso e ON e.id_estado = p.id_estpiso
   WHERE k.id_contrato = TRIM(p_id_contrato);
END $$

DROP PROCEDURE IF EXISTS gen_contratos_x_persona $$
CREATE PROCEDURE gen_contratos_x_persona(IN p_id_persona VARCHAR(8))
BEGIN
  SELECT k.cod_contrato, IFNULL(p.codinterno, '') AS puesto, IF(k.estado = 1, 'VIGENTE', 'FINALIZADO') AS estado,
         k.id_contrato, k.fec_inicio, k.fec_fin
    FROM gen_contratos_cabecera k LEFT JOIN gen_puestos p ON p.id_puesto = k.id_puesto
   WHERE k.id_persona = TRIM(p_id_persona)
   ORDER BY k.fec_inicio DESC, k.id_contrato DESC;
END $$

-- Balance still owed: the billing line's open balance, or the month's rent while unbilled.
DROP PROCEDURE IF EXISTS gen_detalle_contrato $$
CREATE PROCEDURE gen_detalle_contrato(IN p_id_contrato VARCHAR(10))
BEGIN
  SELECT d.nummes, d.fec_inicio, d.fec_fin, d.monto,
         IFNULL(CONCAT(c.serie, '-', c.correlativo), '') AS orden,
         IF(d.id_detrecibo = '', d.monto, IFNULL(l.saldo, 0)) AS saldo,
         d.id_registro, d.id_cabrecibo, d.id_detrecibo, d.fec_emitir
    FROM gen_contratos_detalle d
    LEFT JOIN cja_recibo_cab c ON c.id_registro = d.id_cabrecibo AND d.id_cabrecibo <> ''
    LEFT JOIN cja_recibo_det l ON l.id_registro = d.id_detrecibo AND d.id_detrecibo <> ''
   WHERE d.id_contrato = TRIM(p_id_contrato)
   ORDER BY d.nummes;
END $$

DROP PROCEDURE IF EXISTS gen_lista_contratos_actios $$
CREATE PROCEDURE gen_lista_contratos_actios()
BEGIN
  SELECT k.cod_contrato, gen_apenom(r.apepat, r.apemat, r.nombres) AS responsable, IFNULL(p.codinterno, '') AS puesto,
         k.fec_gencontrato, k.fec_inicio, k.fec_fin, k.monto_mensual, k.id_contrato, k.id_persona, k.id_puesto
    FROM gen_contratos_cabecera k
    LEFT JOIN gen_personas r ON r.id_persona = k.id_persona
    LEFT JOIN gen_puestos p ON p.id_puesto = k.id_puesto
   WHERE k.estado = 1
   ORDER BY k.fec_fin, k.cod_contrato;
END $$


-- ---------------------------------------------------------------- assignment of a stall to a member

-- How many member links ("S") the person holds in force: the assignment screen's own check.
DROP PROCEDURE IF EXISTS gen_socio_puestos_activos $$
CREATE PROCEDURE gen_socio_puestos_activos(IN p_id_socio VARCHAR(8))
BEGIN
  SELECT COUNT(*) AS activos FROM gen_socio_puesto WHERE id_socio = TRIM(p_id_socio) AND tipo = 'S' AND estado = 1;
END $$

-- A stall assigned to a member with the order it raises, in one transaction: the stall and the
-- member are locked and checked again (the stall still free and active, the member without a
-- member link in force), GEN06, CJA04, CJA05 and the correlative of cja18's series are drawn, and
-- the link, the header and its lines are written or nothing is. Kind "N": first line cja01 times
-- the stall's units; "P": cja02 times the units; "H": none; then cja28 and cja29 at their values.
-- Kind "A" is the older screens' form: one line of cja02 at its value (not multiplied), their own
-- glosa, no name on the order, and the link names that line as its id_recingreso. The order's
-- period is the caller's. Answers the link, the order, the series and the correlative.
DROP PROCEDURE IF EXISTS gen_asignar_puesto_socio $$
CREATE PROCEDURE gen_asignar_puesto_socio(IN p_id_socio VARCHAR(8), IN p_id_puesto VARCHAR(5), IN p_tipo CHAR(1),
                                          IN p_fecha DATE, IN p_id_periodo VARCHAR(6), IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_puesto, v_serie_id VARCHAR(5);
  DECLARE v_codigo VARCHAR(20);
  DECLARE v_unidades INT;
  DECLARE v_persona VARCHAR(8);
  DECLARE v_serie VARCHAR(4);
  DECLARE v_correl INT;
  DECLARE v_link, v_cab, v_det VARCHAR(20);
  DECLARE v_c1, v_c28, v_c29 VARCHAR(4);
  DECLARE v_m1, v_m28, v_m29 DECIMAL(16,6) DEFAULT 0;
  DECLARE v_fin INT DEFAULT 0;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  IF IFNULL(p_tipo, '') NOT IN ('N', 'P', 'H', 'A') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seleccione Tipo de Asignacion';
  END IF;
  IF TRIM(IFNULL(p_id_periodo, '')) NOT REGEXP '^[0-9]{6}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Periodo no válido';
  END IF;
  START TRANSACTION;
  SELECT id_puesto, codinterno, numpuesto INTO v_puesto, v_codigo, v_unidades
    FROM gen_puestos WHERE id_puesto = TRIM(p_id_puesto) AND estado = 1 FOR UPDATE;
  IF v_puesto IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El puesto no existe o no está activo';
  END IF;
  SELECT id_persona INTO v_persona FROM gen_personas WHERE id_persona = TRIM(p_id_socio) FOR UPDATE;
  IF v_persona IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El socio no está registrado';
  END IF;
  IF EXISTS (SELECT 1 FROM gen_socio_puesto WHERE id_puesto = v_puesto AND estado = 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El puesto ya fue asignado';
  END IF;
  IF EXISTS (SELECT 1 FROM gen_socio_puesto WHERE id_socio = v_persona AND tipo = 'S' AND estado = 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El Socio ya tiene puestos asignados';
  END IF;

  SET v_c1 = CASE p_tipo WHEN 'N' THEN gen_parametro('cja01') WHEN 'H' THEN '' ELSE gen_parametro('cja02') END;
  IF v_c1 <> '' THEN
    SET v_m1 = gen_centimos(gen_valor_concepto(v_c1) * IF(p_tipo = 'A', 1, v_unidades));
  END IF;
  IF p_tipo <> 'A' THEN
    SET v_c28 = gen_parametro('cja28');
    SET v_c29 = gen_parametro('cja29');
    SET v_m28 = gen_centimos(gen_valor_concepto(v_c28));
    SET v_m29 = gen_centimos(gen_valor_concepto(v_c29));
  END IF;

  SET v_serie_id = gen_parametro('cja18');
  UPDATE gen_series_recibos SET correlativo = LAST_INSERT_ID(correlativo + 1) WHERE id_serie = v_serie_id;
  IF ROW_COUNT() < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Serie de recibos desconocida';
  END IF;
  SET v_correl = LAST_INSERT_ID();
  SELECT serie INTO v_serie FROM gen_series_recibos WHERE id_serie = v_serie_id;

  CALL gen_nuevo_indice('GEN06', v_link);
  CALL gen_nuevo_indice('CJA04', v_cab);
  IF v_c1 <> '' THEN CALL gen_nuevo_indice('CJA05', v_det); END IF;
  INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, id_recingreso, id_userreg,
                                alqmesas, estado)
    VALUES (v_link, p_fecha, 'S', v_persona, v_puesto, IF(p_tipo = 'A', v_det, ''), TRIM(p_id_usuario), 0, 1);
  INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,
                              ruc, id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza)
    SELECT v_cab, 'I', v_serie_id, v_serie, LPAD(v_correl, 8, '0'), p_fecha, p.id_persona, p.numdni, p.numruc,
           TRIM(p_id_periodo), v_m1 + v_m28 + v_m29, v_m1 + v_m28 + v_m29, v_puesto,
           IF(p_tipo = 'A', 'GENERADO AUTOMATICAMENTE POR LA ASIGNACIÓN DEL PUESTO A SOCIO',
              CONCAT('ORDEN DE COBRO POR ASIGNACION DEL PUESTO: ', TRIM(v_codigo))),
           IF(p_tipo = 'A', '',
              CONCAT_WS(' ', NULLIF(TRIM(p.nombres), ''), NULLIF(TRIM(p.apepat), ''), NULLIF(TRIM(p.apemat), ''))), ''
      FROM gen_personas p WHERE p.id_persona = v_persona;
  IF v_c1 <> '' THEN
    INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite)
      VALUES (v_det, v_cab, v_c1, v_m1, v_m1, TRIM(p_id_periodo), TRIM(p_id_usuario));
  END IF;
  IF p_tipo <> 'A' THEN
    CALL gen_nuevo_indice('CJA05', v_det);
    INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite)
      VALUES (v_det, v_cab, v_c28, v_m28, v_m28, TRIM(p_id_periodo), TRIM(p_id_usuario));
    CALL gen_nuevo_indice('CJA05', v_det);
    INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite)
      VALUES (v_det, v_cab, v_c29, v_m29, v_m29, TRIM(p_id_periodo), TRIM(p_id_usuario));
  END IF;
  COMMIT;
  SELECT v_link AS id_registro, v_cab AS id_recibo, v_serie_id AS id_serie, v_serie AS serie,
         LPAD(v_correl, 8, '0') AS correlativo;
END $$

-- The assembly register writes back the state it loaded; once the fine run has closed an
-- assembly (0), an edit saved from another workstation keeps it closed, so its fines cannot run
-- twice. The state is the only column the update decides.
DROP PROCEDURE IF EXISTS genasambleacab_Modificar $$
CREATE PROCEDURE genasambleacab_Modificar(IN p_id_asamblea VARCHAR(10), IN p_tipo_asamblea CHAR(1),
                                          IN p_fecasamblea DATE, IN p_horaasamble VARCHAR(5),
                                          IN p_descripcion VARCHAR(240), IN p_obligaasist INT,
                                          IN p_montomulta DECIMAL(12,2), IN p_idperiodo VARCHAR(6),
                                          IN p_feclimpago DATE, IN p_estado INT)
BEGIN
  UPDATE gen_asamblea_cab
     SET tipo_asamblea = p_tipo_asamblea, fecasamblea = p_fecasamblea, horaasamble = p_horaasamble,
         descripcion = p_descripcion, obligaasist = p_obligaasist, montomulta = p_montomulta,
         idperiodo = p_idperiodo, feclimpago = p_feclimpago,
         estado = IF(estado = 0, 0, p_estado)
   WHERE id_asamblea = p_id_asamblea;
END $$

-- Whatever else writes the table, a closed assembly is never reopened.
DROP TRIGGER IF EXISTS gen_asamblea_cab_bu $$
CREATE TRIGGER gen_asamblea_cab_bu BEFORE UPDATE ON gen_asamblea_cab FOR EACH ROW
BEGIN
  IF OLD.estado = 0 AND NEW.estado <> 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La Asamblea está cerrada, no se puede volver a abrir';
  END IF;
END $$

-- The fine run of an assembly, in one transaction: closes it (from 1 to 0, so a second run, from
-- this or another workstation, is refused), and raises one collection order of one line for each
-- member absent and under 70 at the assembly's date, in the order of the attendance list. The
-- identifiers and the series' numbers are drawn as one block each; the stall is that of the
-- member's active link, empty when he holds none. Any failure leaves the assembly open and no
-- order written.
DROP PROCEDURE IF EXISTS gen_generar_multas_asamblea $$
CREATE PROCEDURE gen_generar_multas_asamblea(IN p_id_asamblea VARCHAR(10), IN p_id_serie VARCHAR(3),
                                             IN p_fecemision DATE, IN p_id_periodo VARCHAR(6),
                                             IN p_id_usuario VARCHAR(10))
BEGIN
  DECLARE v_n INT DEFAULT 0;
  DECLARE v_monto DECIMAL(12,2);
  DECLARE v_fecha DATE;
  DECLARE v_concepto VARCHAR(4) DEFAULT IFNULL(gen_parametro('cja17'), '');
  DECLARE v_serie VARCHAR(4);
  DECLARE v_correl INT;
  DECLARE v_cab BIGINT;
  DECLARE v_det BIGINT;
  DECLARE v_pre_cab VARCHAR(5);
  DECLARE v_pre_det VARCHAR(5);
  DECLARE v_ancho_cab INT;  -- then the digits after the prefix
  DECLARE v_ancho_det INT;
  DECLARE v_glosa VARCHAR(240)
    DEFAULT CONCAT('MULTA GENERADA POR INASISTENCIA DE LA ASAMBLEA | CHARLA : ', TRIM(p_id_asamblea));
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; DROP TEMPORARY TABLE IF EXISTS tmp_multas; RESIGNAL; END;

  START TRANSACTION;
  UPDATE gen_asamblea_cab SET estado = 0 WHERE id_asamblea = TRIM(p_id_asamblea) AND estado = 1;
  IF ROW_COUNT() < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La Asamblea seleccionada ya esta cerrada o anulada, no se puede procesar';
  END IF;
  SELECT gen_centimos(montomulta), fecasamblea INTO v_monto, v_fecha FROM gen_asamblea_cab WHERE id_asamblea = TRIM(p_id_asamblea);

  DROP TEMPORARY TABLE IF EXISTS tmp_multas;
  CREATE TEMPORARY TABLE tmp_multas (
    n          INT         NOT NULL PRIMARY KEY,
    id_persona VARCHAR(8)  NOT NULL,
    numdni     VARCHAR(8)  NOT NULL,
    idpuesto   VARCHAR(5)  NOT NULL,
    id_cab     VARCHAR(10) NOT NULL DEFAULT '',
    id_det     VARCHAR(10) NOT NULL DEFAULT '',
    correlativo VARCHAR(8) NOT NULL DEFAULT ''
  ) ENGINE=MEMORY;
  -- The members of gen_asistencia_asamblea_socio, in its order; an unknown birth date counts as
  -- under 70, as the attendance list reads its empty age.
  INSERT INTO tmp_multas (n, id_persona, numdni, idpuesto)
  SELECT ROW_NUMBER() OVER (ORDER BY TRIM(CONCAT_WS(' ', NULLIF(TRIM(p.apepat), ''), NULLIF(TRIM(p.apemat), ''),
                                                    NULLIF(TRIM(p.nombres), ''))), p.id_persona),
         p.id_persona, p.numdni, IFNULL(v.id_puesto, '')
    FROM gen_personas p
    LEFT JOIN gen_asistencia_asamblea a ON a.id_asamblea = TRIM(p_id_asamblea) AND a.id_socio = p.id_persona
    LEFT JOIN (SELECT id_socio, id_puesto,
                      ROW_NUMBER() OVER (PARTITION BY id_socio ORDER BY fec_asigna DESC, id_registro DESC) AS orden
                 FROM gen_socio_puesto WHERE estado = 1) v ON v.id_socio = p.id_persona AND v.orden = 1
   WHERE p.socio = 1 AND p.id_persona LIKE 'S%' AND a.id_registro IS NULL
     AND (p.fecnac IS NULL OR YEAR(p.fecnac) <= 1900 OR TIMESTAMPDIFF(YEAR, p.fecnac, v_fecha) < 70);
  SELECT COUNT(*) INTO v_n FROM tmp_multas;

  IF v_n > 0 THEN
    CALL cja_numeros_serie(p_id_serie, v_n, v_serie, v_correl);
    CALL gen_nuevos_indices('CJA04', v_n, v_cab, v_pre_cab, v_ancho_cab);
    CALL gen_nuevos_indices('CJA05', v_n, v_det, v_pre_det, v_ancho_det);
    SET v_cab = v_cab - v_n, v_det = v_det - v_n;
    SET v_ancho_cab = v_ancho_cab - CHAR_LENGTH(v_pre_cab), v_ancho_det = v_ancho_det - CHAR_LENGTH(v_pre_det);
    -- The identifiers in the form of gen_formato_indice, written inline: no function call per row.
    UPDATE tmp_multas
       SET id_cab = CONCAT(v_pre_cab, LPAD(v_cab + n, GREATEST(v_ancho_cab, CHAR_LENGTH(v_cab + n)), '0')),
           id_det = CONCAT(v_pre_det, LPAD(v_det + n, GREATEST(v_ancho_det, CHAR_LENGTH(v_det + n)), '0')),
           correlativo = LPAD(v_correl + n, 8, '0');

    INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,
                                numdni, ruc, id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza,
                                fvencimiento, castigado)
    SELECT id_cab, 'I', p_id_serie, v_serie, correlativo, p_fecemision, id_persona, numdni, '', p_id_periodo, v_monto, v_monto,
           idpuesto, v_glosa, '', '', '1900-01-01', 0
      FROM tmp_multas ORDER BY n;
    INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                                id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato,
                                id_asamblea, id_fondo_cab, id_concep_dscto, fecha)
    SELECT id_det, id_cab, v_concepto, v_monto, v_monto, '', p_id_periodo, p_id_usuario, '', '', '', '', '', TRIM(p_id_asamblea),
           '', '', '1900-01-01'
      FROM tmp_multas ORDER BY n;
  END IF;
  COMMIT;
  DROP TEMPORARY TABLE IF EXISTS tmp_multas;
  SELECT v_n AS multas, IF(v_n > 0, LPAD(v_correl + 1, 8, '0'), '') AS primero,
         IF(v_n > 0, LPAD(v_correl + v_n, 8, '0'), '') AS ultimo;
END $$


-- ---------------------------------------------------------------- member code change

-- The last number given by GEN01 (the member code change previews the next one).
DROP PROCEDURE IF EXISTS gen_valor_indice_socio $$
CREATE PROCEDURE gen_valor_indice_socio()
BEGIN
  SELECT Valor_Indice AS valor_indice FROM prg_tablas WHERE Id_Tabla = 'GEN01';
END $$

-- A tenant or third party becomes a member: one transaction gives the person its member code
-- (drawn from GEN01, or the typed letter and number), moves every column that gen_columnas_persona
-- lists from the old id to it and leaves the person a member only. The counter row is locked
-- first, as the member draw of the person editor does, so two workstations giving one code
-- serialize here; a typed code equal to the next number is drawn, so the counter never falls
-- behind an id in use.
DROP PROCEDURE IF EXISTS gen_cambiar_codigo_socio $$
CREATE PROCEDURE gen_cambiar_codigo_socio(IN p_id_persona VARCHAR(8), IN p_letra VARCHAR(1),
                                          IN p_codigo VARCHAR(7), IN p_automatico TINYINT)
BEGIN
  DECLARE v_valor BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho INT;
  DECLARE v_socio INT;
  DECLARE v_viejo, v_nuevo VARCHAR(8);
  DECLARE EXIT HANDLER FOR 1062 BEGIN
    ROLLBACK;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El codigo utilizado ya esta siendo usado';
  END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

  IF IFNULL(p_automatico, 0) = 0 AND (TRIM(IFNULL(p_codigo, '')) NOT REGEXP '^[0-9]{1,7}$'
                                      OR TRIM(IFNULL(p_letra, '')) NOT REGEXP '^[A-Za-z]$') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ingrese el nuevo código a usar';
  END IF;
  START TRANSACTION;
  SELECT Valor_Indice, REPLACE(IFNULL(pre_indice, ''), ' ', ''), ancho_indice INTO v_valor, v_prefijo, v_ancho
    FROM prg_tablas WHERE Id_Tabla = 'GEN01' FOR UPDATE;
  IF v_valor IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Código de identificador desconocido';
  END IF;
  SELECT id_persona, socio INTO v_viejo, v_socio FROM gen_personas WHERE id_persona = TRIM(p_id_persona) FOR UPDATE;
  IF v_viejo IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El Id. Persona Ingresado no esta registrado';
  END IF;
  IF v_socio = 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La persona ya esta considerado como socio, no puede hacer este procesos';
  END IF;
  IF IFNULL(p_automatico, 0) <> 0 THEN
    CALL gen_nuevo_indice('GEN01', v_nuevo);
  ELSE
    IF CAST(TRIM(p_codigo) AS UNSIGNED) > v_valor + 1 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede usar el valor de codigo de socio seleccionado';
    END IF;
    SET v_nuevo = CONCAT(TRIM(p_letra), LPAD(TRIM(p_codigo), 7, '0'));
    IF v_nuevo = gen_formato_indice(v_prefijo, v_ancho, v_valor + 1) THEN
      CALL gen_nuevo_indice('GEN01', v_nuevo);
    END IF;
  END IF;
  IF EXISTS (SELECT 1 FROM gen_personas WHERE id_persona = v_nuevo FOR UPDATE) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El codigo utilizado ya esta siendo usado';
  END IF;

  -- Every column of the list that this database has, the order headers first (a money path
  -- takes the person, then its orders); each name comes from information_schema, the ids bound.
  BEGIN
    DECLARE v_tabla, v_columna VARCHAR(64);
    DECLARE v_fin TINYINT DEFAULT 0;
    DECLARE c_columnas CURSOR FOR
      SELECT l.tabla, l.columna
        FROM gen_columnas_persona l
        JOIN information_schema.COLUMNS k
          ON k.TABLE_SCHEMA = DATABASE() AND k.TABLE_NAME = l.tabla AND k.COLUMN_NAME = l.columna
       WHERE l.sigue = 1
       ORDER BY l.tabla <> 'cja_recibo_cab', l.tabla, l.columna;
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
    OPEN c_columnas;
    columnas: LOOP
      FETCH c_columnas INTO v_tabla, v_columna;
      IF v_fin THEN
        LEAVE columnas;
      END IF;
      EXECUTE IMMEDIATE CONCAT('UPDATE `', REPLACE(v_tabla, '`', '``'), '` SET `', REPLACE(v_columna, '`', '``'),
                               '` = ? WHERE `', REPLACE(v_columna, '`', '``'), '` = ?')
        USING v_nuevo, v_viejo;
    END LOOP;
    CLOSE c_columnas;
  END;
  UPDATE gen_personas SET id_persona = v_nuevo, socio = 1, inquilino = 0, tercero = 0 WHERE id_persona = v_viejo;
  COMMIT;
  SELECT v_nuevo AS id_persona;
END $$

DELIMITER ;
