-- Rental contracts as a registration leaves them, registered through gen_registrar_contrato on
-- dates around the day of installation: the tenant of B-02 in the fourth month of a year's lease,
-- and the tenant of C-01 whose year ended last month and who is still to be terminated (the
-- start-up alert lists it); two more leases of A-02, one terminated and one resolved, and a
-- renewal of B-02's lease (below). Each is signed on its first day, so its opening order falls in the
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

-- The months already due billed as the start-of-day job does, one month at a time.
DELIMITER $$
CREATE PROCEDURE demo_facturar_meses()
BEGIN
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
CALL demo_facturar_meses();

-- Two more leases of A-02, each ended, and a renewal: a third person's half-year lease of last
-- year, terminated today without a refund; a member's lease that
-- followed it, resolved at the end of last month; and B-02's tenant renewing for the year after
-- his lease ends (his contract keeps running, its guarantee passed to the renewal).

SET @zv_inicio3 = DATE_FORMAT(CURDATE(), '%Y-%m-01') - INTERVAL 16 MONTH;
CALL gen_registrar_contrato('09876543', 'PSJE. LOS ANDES 18', '00002', 'VENTA DE ABARROTES', @zv_inicio3,
                            @zv_inicio3 + INTERVAL 6 MONTH - INTERVAL 1 DAY, 250.00, 150.00, 1, @zv_inicio3, 'N', 1,
                            0.00, 'US001');
CALL demo_facturar_meses();
CALL cont_terminar_contrato((SELECT id_contrato FROM gen_contratos_cabecera WHERE id_persona = '09876543'), '', 0,
                            '', CURDATE(), 'US001');

SET @zv_inicio4 = @zv_inicio3 + INTERVAL 6 MONTH;
CALL gen_registrar_contrato('S0000005', 'JR. HUASCAR 310', '00002', 'VENTA DE ABARROTES', @zv_inicio4,
                            @zv_inicio4 + INTERVAL 12 MONTH - INTERVAL 1 DAY, 260.00, 520.00, 1, @zv_inicio4, 'N', 1,
                            0.00, 'US001');
CALL demo_facturar_meses();
CALL cont_resolver_contrato((SELECT id_contrato FROM gen_contratos_cabecera WHERE id_persona = 'S0000005'),
                            DATE_FORMAT(CURDATE(), '%Y-%m-01') - INTERVAL 1 DAY, '', '');

SET @zv_renovado = (SELECT id_contrato FROM gen_contratos_cabecera WHERE id_persona = '45879632');
CALL cont_renovar_contrato(@zv_renovado, 'JR. LOS OLIVOS 245', 'VENTA DE ABARROTES',
                           (SELECT fec_fin FROM gen_contratos_cabecera WHERE id_contrato = @zv_renovado) + INTERVAL 1 DAY,
                           (SELECT fec_fin FROM gen_contratos_cabecera WHERE id_contrato = @zv_renovado) + INTERVAL 12 MONTH,
                           CURDATE(), 400.00, 800.00, 'US001', 'P');
DROP PROCEDURE demo_facturar_meses;
