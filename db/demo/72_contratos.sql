-- Rental contracts as a registration leaves them, registered through gen_registrar_contrato on
-- dates around the day of installation: the tenant of B-02 in the fourth month of a year's lease,
-- and the tenant of C-01 whose year ended last month and who is still to be terminated (the
-- start-up alert lists it). Each is signed on its first day, so its opening order falls in the
-- period of the month it charges. The months already due are billed by the rent job's procedure,
-- as the program's start-up does.

-- The guarantee held is a deposit received (a liability), provisioned with the order like the rent.
INSERT IGNORE INTO ctb_plcuentas (id_cuenta, descripcion, tipo, id_padre, id_clasifica, desc_clasifica, desc_subclasifica, nivel) VALUES
  ('4671',   'DEPOSITOS RECIBIDOS EN GARANTIA', 'S', '467', '4', 'PASIVO', 'PASIVO CORRIENTE', 3),
  ('467101', 'GARANTIAS DE CONTRATOS DE ALQUILER', 'D', '4671', '4', 'PASIVO', 'PASIVO CORRIENTE', 4);
INSERT INTO ctb_config_conceptos (id_registro, desc_concepto, id_concepto, id_tipo_asiento, id_cuenta, columna,
                                  valor_asignar, id_user, fec_registro)
SELECT LPAD(n.base + k.n, 10, '0'), ELT(k.n, 'PROVISION GARANTIA DE CONTRATO', 'GARANTIA DE CONTRATO RECIBIDA'), '0003',
       '001', ELT(k.n, '121201', '467101'), ELT(k.n, 'D', 'H'), 'T', 'US001', CURDATE() - INTERVAL 30 DAY
  FROM (SELECT COUNT(*) AS base FROM ctb_config_conceptos) n
  JOIN (SELECT 1 AS n UNION ALL SELECT 2) k;
UPDATE prg_tablas SET Valor_Indice = (SELECT COUNT(*) FROM ctb_config_conceptos) WHERE Id_Tabla = 'CTB06';

-- B-02's tenant held it by a plain assignment; the contract brings its own.
UPDATE gen_socio_puesto SET estado = 0 WHERE id_registro = '0000000004' AND id_puesto = '00004' AND estado = 1;

SET @zv_inicio1 = DATE_FORMAT(CURDATE(), '%Y-%m-01') - INTERVAL 3 MONTH;
CALL gen_registrar_contrato('45879632', 'JR. LOS OLIVOS 245', '00004', 'VENTA DE ABARROTES', @zv_inicio1,
                            @zv_inicio1 + INTERVAL 12 MONTH - INTERVAL 1 DAY, 380.00, 760.00, 1,
                            @zv_inicio1, 'N', 1, 0.00, 'US001');
SET @zv_inicio2 = DATE_FORMAT(CURDATE(), '%Y-%m-01') - INTERVAL 12 MONTH;
CALL gen_registrar_contrato('47125836', 'AV. GRAU 1020', '00005', 'VENTA DE FRUTAS', @zv_inicio2,
                            @zv_inicio2 + INTERVAL 12 MONTH - INTERVAL 1 DAY, 280.00, 560.00, 1,
                            @zv_inicio2, 'N', 1, 0.00, 'US001');

DELIMITER $$
BEGIN NOT ATOMIC
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_mes VARCHAR(10);
  DECLARE c CURSOR FOR
    SELECT id_registro FROM gen_contratos_detalle
     WHERE id_cabrecibo = '' AND id_detrecibo = '' AND fec_emitir <= CURDATE() ORDER BY fec_inicio, id_registro;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  OPEN c;
  meses: LOOP
    FETCH c INTO v_mes;
    IF v_fin = 1 THEN LEAVE meses; END IF;
    CALL cont_facturar_mes(v_mes, gen_parametro('cja18'), gen_parametro('cja04'), 'US002');
  END LOOP;
  CLOSE c;
END $$
DELIMITER ;
