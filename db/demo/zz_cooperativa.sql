-- Loaded last, after every other file's rows (the identifiers it draws follow theirs). The working
-- cooperative of the day the demonstration is installed: the periods of the last twelve
-- months and the current one, 125 more persons (members, tenants, others), 150 more stalls of six
-- categories with their holders, a year of electricity and water readings entered through the
-- sheets' procedure, the monthly orders of each past period built by the server's monthly build,
-- and their payments taken at the cash desk through the payment procedure inside the daily
-- sessions of the collections fund (opened and closed with a count through the cash desk's own
-- steps). The current month's readings are still to be entered and its orders to be built; the
-- collections fund's session of today stays open for the cashier, and the administrator's fund
-- was closed yesterday with its count. Every choice is derived from the identifiers (CRC32), so a
-- reinstall on the same day gives the same cooperative.

INSERT IGNORE INTO gen_categoria_puestos (id_categoria, descripcion, estado) VALUES
  ('006', 'ROPA Y CALZADO', 1), ('007', 'PESCADOS Y MARISCOS', 1);
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 7) WHERE Id_Tabla = 'GEN03';

-- The collections fund of the cashier and the administrator's petty cash.
CALL cja_crear_fondo('004', 'CAJA DE COBRANZAS', CURDATE() - INTERVAL 13 MONTH, 300, 300, 'US002', '1900-01-01', 1, 'C');
CALL cja_crear_fondo('005', 'CAJA CHICA ADMINISTRACION', CURDATE() - INTERVAL 13 MONTH, 150, 150, 'US001',
                     '1900-01-01', 1, 'C');
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 5) WHERE Id_Tabla = 'CJA03';

-- Periods: twelve months back through the current one, each due on its last day.
INSERT IGNORE INTO prg_periodo (id_periodo, nomperiodo, fecvencimiento)
SELECT DATE_FORMAT(m.d, '%Y%m'),
       CONCAT(ELT(MONTH(m.d), 'ENERO', 'FEBRERO', 'MARZO', 'ABRIL', 'MAYO', 'JUNIO', 'JULIO', 'AGOSTO', 'SEPTIEMBRE',
                  'OCTUBRE', 'NOVIEMBRE', 'DICIEMBRE'), ' - ', YEAR(m.d)),
       LAST_DAY(m.d)
  FROM (SELECT DATE_FORMAT(CURDATE(), '%Y-%m-01') - INTERVAL k.k MONTH AS d
          FROM (SELECT 0 k UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5
                UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL SELECT 10
                UNION ALL SELECT 11 UNION ALL SELECT 12) k) m;

DELIMITER $$

-- Persons, stalls and holders, through the record procedures the editors use.
BEGIN NOT ATOMIC
  DECLARE i INT DEFAULT 0;
  DECLARE v_id, v_puesto, v_link VARCHAR(30);
  DECLARE v_dni VARCHAR(8);
  DECLARE v_ape1, v_ape2, v_nom VARCHAR(45);
  DECLARE v_sexo CHAR(1);
  DECLARE v_cat VARCHAR(3);
  DECLARE v_agua INT;
  DECLARE v_luz VARCHAR(2);
  DECLARE v_ml INT;
  SET @zv_ape = 'QUISPE,MAMANI,HUAMAN,CONDORI,FLORES,CHOQUE,APAZA,TICONA,QUISPE,ROJAS,VARGAS,MENDOZA,SALAZAR,TORRES,'
                'RAMOS,CHAVEZ,VILCA,PAREDES,LLANOS,GUTIERREZ,CASTILLO,ESPINOZA,CCAMA,LUNA,HUARCAYA,POMA,YUPANQUI,'
                'CUTIPA,MAMANI,SONCCO';
  SET @zv_nom_f = 'ROSA,MARIA ELENA,JUANA,CARMEN,LUCIA,SONIA,GLADYS,NORMA,YOLANDA,ELSA,MARTHA,VILMA,DELIA,'
                  'FLOR DE MARIA,ROCIO';
  SET @zv_nom_m = 'JUAN,PEDRO,LUIS ALBERTO,CARLOS,JOSE,VICTOR,MARIO,ALBERTO,FELIX,HUGO,RAUL,WILBER,EDWIN,'
                  'JORGE LUIS,TEOFILO';
  DROP TEMPORARY TABLE IF EXISTS tmp_demo_personas, tmp_demo_puestos;
  CREATE TEMPORARY TABLE tmp_demo_personas (i INT PRIMARY KEY, id_persona VARCHAR(8), tipo CHAR(1));
  CREATE TEMPORARY TABLE tmp_demo_puestos (i INT PRIMARY KEY, id_puesto VARCHAR(5));

  -- 90 members (member code), 25 tenants and 10 others (their DNI as id).
  WHILE i < 125 DO
    SET i = i + 1;
    SET v_sexo = IF(i % 2 = 0, 'F', 'M');
    SET v_ape1 = SUBSTRING_INDEX(SUBSTRING_INDEX(@zv_ape, ',', 1 + (i * 7) % 30), ',', -1);
    SET v_ape2 = SUBSTRING_INDEX(SUBSTRING_INDEX(@zv_ape, ',', 1 + (i * 11 + 3) % 30), ',', -1);
    SET v_nom = SUBSTRING_INDEX(SUBSTRING_INDEX(IF(v_sexo = 'F', @zv_nom_f, @zv_nom_m), ',', 1 + (i * 4) % 15), ',', -1);
    IF i <= 90 THEN
      SET v_dni = CONCAT('6', LPAD((i * 104729) % 10000000, 7, '0'));
      CALL gen_nuevo_indice('GEN01', v_id);
      CALL genpersonas_Insertar(v_id, v_dni, IF(i % 4 = 0, CONCAT('10', v_dni, '1'), ''), v_ape1, v_ape2, v_nom, v_sexo,
                                DATE '1955-01-01' + INTERVAL (i * 131) DAY, '', '', '', 1, 0, 0, 0,
                                DATE '2015-03-01' + INTERVAL (i * 19) DAY, 'US001', '01');
    ELSE
      SET v_dni = CONCAT('7', LPAD((i * 7919) % 10000000, 7, '0'));
      SET v_id = v_dni;
      CALL genpersonas_Insertar(v_id, v_dni, '', v_ape1, v_ape2, v_nom, v_sexo, DATE '1970-01-01' + INTERVAL (i * 97) DAY,
                                '', '', '', 0, IF(i <= 115, 1, 0), IF(i > 115, 1, 0), 0,
                                CURDATE() - INTERVAL (430 + i) DAY, 'US001', '');
    END IF;
    INSERT INTO tmp_demo_personas VALUES (i, v_id, IF(i <= 90, 'S', IF(i <= 115, 'A', 'T')));
  END WHILE;

  -- 150 stalls: most with their own working electricity meter, wet trades with a water meter too,
  -- some without a meter or with it out of order (billed at the fixed charges), a few with cable.
  SET i = 0;
  WHILE i < 150 DO
    SET i = i + 1;
    SET v_cat = ELT(1 + i % 6, '001', '002', '003', '004', '006', '007');
    SET v_agua = v_cat IN ('002', '003', '004', '007');
    SET v_luz = IF(i % 10 = 0, 'SM', 'MP');
    SET v_ml = IF(i % 10 = 0 OR i % 20 = 5, 0, 1);
    CALL gen_nuevo_indice('GEN04', v_puesto);
    CALL genpuestos_Insertar(v_puesto, CONCAT(ELT(1 + i % 6, 'A', 'B', 'C', 'D', 'F', 'G'), '-', LPAD(i, 3, '0')), v_cat,
                             6 + (i % 5) * 1.5, 1, v_luz, v_ml, v_agua, IF(v_agua, 'MP', ''), v_agua, '', 'ER',
                             ELT(1 + i % 2, '01', '02'), ELT(1 + i % 2, '01', '02'), IF(i % 7 = 0, 1, 0), 0,
                             IF(i % 9 = 0, 2, 1), IF(v_cat = '004', 'A', 'N'), 1,
                             IF(v_luz = 'MP', CONCAT('ML-', LPAD(100 + i, 4, '0')), ''),
                             IF(v_agua, CONCAT('MA-', LPAD(100 + i, 4, '0')), ''));
    INSERT INTO tmp_demo_puestos VALUES (i, v_puesto);
  END WHILE;

  -- Holders: member i of stall i, the first twenty members renting a second one, each tenant one;
  -- the last fifteen stalls free.
  SET i = 0;
  WHILE i < 135 DO
    SET i = i + 1;
    CALL gen_nuevo_indice('GEN06', v_link);
    SELECT p.id_persona, p.tipo INTO v_id, v_sexo
      FROM tmp_demo_personas p WHERE p.i = IF(i <= 90, i, IF(i <= 110, i - 90, i - 20));
    SELECT id_puesto INTO v_puesto FROM tmp_demo_puestos WHERE tmp_demo_puestos.i = i;
    -- A member holds one stall as member; a second one is rented.
    IF i > 90 THEN SET v_sexo = 'A'; END IF;
    CALL gensociopuesto_Insertar(v_link, IF(v_sexo = 'S', DATE '2015-03-01' + INTERVAL (i * 19) DAY,
                                              CURDATE() - INTERVAL (420 + i) DAY),
                                 v_sexo, v_id, v_puesto, '', '', '1900-01-01', 'US001', 0, 1);
  END WHILE;
END $$

-- A year of readings through the sheets' procedure and the monthly orders of each past period
-- through the server's monthly build, period by period, oldest first.
BEGIN NOT ATOMIC
  DECLARE k INT DEFAULT 12;
  DECLARE v_mes DATE;
  DECLARE v_periodo VARCHAR(6);
  DECLARE v_filas LONGTEXT;
  DECLARE v_generadas INT;
  DECLARE v_puesto VARCHAR(5);
  DECLARE v_mensaje VARCHAR(200);
  DECLARE v_texto VARCHAR(250);
  DECLARE v_emision DATE;
  WHILE k >= 1 DO
    SET v_mes = DATE_FORMAT(CURDATE(), '%Y-%m-01') - INTERVAL k MONTH, v_periodo = DATE_FORMAT(v_mes, '%Y%m');
    -- Each reading starts where the stall's previous one ended (the first from the meter's base).
    SELECT JSON_ARRAYAGG(JSON_ARRAY('', p.id_puesto, v_periodo, '0', CAST(l.anterior AS CHAR), CAST(l.medida AS CHAR),
                                    DATE_FORMAT(v_mes + INTERVAL 17 DAY, '%Y-%m-%d')))
      INTO v_filas
      FROM tmp_demo_puestos t JOIN gen_puestos p ON p.id_puesto = t.id_puesto
      JOIN (SELECT t2.i,
                   1000 + t2.i * 37 + IFNULL((SELECT SUM(40 + (t2.i * 13 + m.seq * 7) % 60) FROM seq_1_to_12 m
                                               WHERE m.seq < 13 - k), 0) AS anterior,
                   1000 + t2.i * 37 + (SELECT SUM(40 + (t2.i * 13 + m.seq * 7) % 60) FROM seq_1_to_12 m
                                        WHERE m.seq <= 13 - k) AS medida
              FROM tmp_demo_puestos t2) l ON l.i = t.i
     WHERE p.cnxelect = 1 AND p.medluz = 'MP' AND p.mlfunciona = 1;
    CALL ope_grabar_lecturas_hoja('L', 'US001', gen_parametro('cja05'), v_filas);
    SELECT JSON_ARRAYAGG(JSON_ARRAY('', p.id_puesto, v_periodo, '0', CAST(l.anterior AS CHAR), CAST(l.medida AS CHAR),
                                    DATE_FORMAT(v_mes + INTERVAL 17 DAY, '%Y-%m-%d')))
      INTO v_filas
      FROM tmp_demo_puestos t JOIN gen_puestos p ON p.id_puesto = t.id_puesto
      JOIN (SELECT t2.i,
                   100 + t2.i * 3 + IFNULL((SELECT SUM(4 + (t2.i + m.seq) % 9) FROM seq_1_to_12 m WHERE m.seq < 13 - k), 0)
                     AS anterior,
                   100 + t2.i * 3 + (SELECT SUM(4 + (t2.i + m.seq) % 9) FROM seq_1_to_12 m WHERE m.seq <= 13 - k) AS medida
              FROM tmp_demo_puestos t2) l ON l.i = t.i
     WHERE p.cnxagua = 1 AND p.medagua = 'MP' AND p.mafunciona = 1;
    CALL ope_grabar_lecturas_hoja('A', 'US001', gen_parametro('cja06'), v_filas);

    -- The run over the held stalls, issued on the 20th as the pending run does on its day.
    SET v_emision = v_mes + INTERVAL 19 DAY;
    CALL cja_crear_bloque_mensual();
    INSERT INTO tmp_om_bloque (n, id_puesto, id_persona)
    SELECT ROW_NUMBER() OVER (ORDER BY t.id_puesto), t.id_puesto, NULL
      FROM tmp_demo_puestos t
     WHERE EXISTS (SELECT 1 FROM gen_socio_puesto s WHERE s.id_puesto = t.id_puesto AND s.estado = 1);
    CALL cja_generar_ocobros_mensuales(v_periodo, v_emision,
         CONCAT('Orden de Cobro Mensual generada el: ', DATE_FORMAT(v_emision, '%d/%m/%Y'), ' por: US001'), 'US001',
         v_generadas, v_puesto, v_mensaje);
    IF v_puesto <> '' THEN
      SET v_texto = CONCAT('Demostración, periodo ', v_periodo, ', puesto ', v_puesto, ': ', v_mensaje);
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_texto;
    END IF;
    SET k = k - 1;
  END WHILE;
END $$

-- The payments: most orders paid whole within about three weeks of their issue, some in part,
-- the newest ones of a few stalls still owed; each day's payments inside that day's session of
-- the collections fund, the administrator taking some of yesterday's in the petty cash.
BEGIN NOT ATOMIC
  DECLARE v_dia DATE;
  DECLARE v_fondo VARCHAR(3);
  DECLARE v_usuario VARCHAR(10);
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_ultimo VARCHAR(6) DEFAULT DATE_FORMAT(CURDATE() - INTERVAL 1 MONTH, '%Y%m');
  DECLARE c_dias CURSOR FOR SELECT fecha, id_fondo, id_usuario FROM tmp_demo_dias ORDER BY fecha, id_fondo;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;

  DROP TEMPORARY TABLE IF EXISTS tmp_demo_pagos, tmp_demo_dias;
  CREATE TEMPORARY TABLE tmp_demo_pagos (id_orden VARCHAR(10) PRIMARY KEY, fecha DATE, parte INT, id_fondo VARCHAR(3),
                                         id_usuario VARCHAR(10), KEY (fecha, id_fondo));
  INSERT INTO tmp_demo_pagos (id_orden, fecha, parte, id_fondo, id_usuario)
  SELECT o.id_registro, o.fecha, o.h BETWEEN 8 AND 15, '004', 'US002'
    FROM (SELECT c.id_registro, c.fecemision, c.id_periodo, c.idpuesto, CRC32(c.id_registro) % 100 AS h,
                 -- The newest orders are paid up to today, the older ones within 26 days.
                 LEAST(CURDATE(), c.fecemision
                       + INTERVAL (CRC32(CONCAT('d', c.id_registro))
                                   % IF(c.id_periodo = v_ultimo, DATEDIFF(CURDATE(), c.fecemision) + 1, 26)) DAY) AS fecha,
                 PERIOD_DIFF(DATE_FORMAT(CURDATE(), '%Y%m'), c.id_periodo) AS atraso
            FROM cja_recibo_cab c JOIN tmp_demo_puestos t ON t.id_puesto = c.idpuesto) o
   WHERE NOT (o.atraso <= 4 AND CAST(o.idpuesto AS UNSIGNED) % 15 = 7)
     AND NOT (o.atraso <= 3 AND o.h < 8);
  -- The administrator took two of yesterday's payments; three of the last days' are taken this
  -- morning in the cashier's open session.
  UPDATE tmp_demo_pagos SET id_fondo = '005', id_usuario = 'US001'
   WHERE fecha = CURDATE() - INTERVAL 1 DAY ORDER BY id_orden LIMIT 2;
  UPDATE tmp_demo_pagos SET fecha = CURDATE()
   WHERE fecha BETWEEN CURDATE() - INTERVAL 6 DAY AND CURDATE() - INTERVAL 2 DAY ORDER BY id_orden LIMIT 3;

  -- A session for each day with payments, today's of the collections fund and yesterday's of the
  -- petty cash even without any.
  CREATE TEMPORARY TABLE tmp_demo_dias (fecha DATE, id_fondo VARCHAR(3), id_usuario VARCHAR(10),
                                        PRIMARY KEY (fecha, id_fondo));
  INSERT IGNORE INTO tmp_demo_dias SELECT fecha, id_fondo, id_usuario FROM tmp_demo_pagos;
  INSERT IGNORE INTO tmp_demo_dias VALUES (CURDATE(), '004', 'US002'), (CURDATE() - INTERVAL 1 DAY, '005', 'US001');

  OPEN c_dias;
  dias: LOOP
    FETCH c_dias INTO v_dia, v_fondo, v_usuario;
    IF v_fin = 1 THEN LEAVE dias; END IF;
    BEGIN
      DECLARE v_control, v_conteo VARCHAR(30);
      DECLARE v_orden VARCHAR(10);
      DECLARE v_lineas LONGTEXT;
      DECLARE v_total, v_monto, v_resto, v_piezas DECIMAL(14,2);
      DECLARE v_cantidad INT;
      DECLARE v_fin2 INT DEFAULT 0;
      DECLARE c_ordenes CURSOR FOR SELECT id_orden FROM tmp_demo_pagos
                                    WHERE fecha = v_dia AND id_fondo = v_fondo ORDER BY id_orden;
      DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin2 = 1;
      CALL gen_nuevo_indice('CJA14', v_control);
      CALL cja_aperturar_caja(v_control, v_fondo, v_dia, IF(v_fondo = '004', '08:00', '08:30'),
                              cja_monto_ultimo_cierre(v_fondo), v_usuario);
      OPEN c_ordenes;
      ordenes: LOOP
        FETCH c_ordenes INTO v_orden;
        IF v_fin2 = 1 THEN LEAVE ordenes; END IF;
        -- A part payment leaves the order's last line owing.
        SELECT JSON_ARRAYAGG(JSON_OBJECT('linea', d.id_registro, 'monto', d.saldo)), SUM(d.saldo)
          INTO v_lineas, v_total
          FROM cja_recibo_det d JOIN tmp_demo_pagos p ON p.id_orden = d.id_cabecera
         WHERE d.id_cabecera = v_orden AND d.saldo > 0
           AND (p.parte = 0 OR d.id_registro < (SELECT MAX(x.id_registro) FROM cja_recibo_det x
                                                 WHERE x.id_cabecera = v_orden));
        IF v_total > 0 THEN
          SET v_monto = CEILING(v_total / 10) * 10;
          CALL cja_pagar_lineas(v_orden, v_lineas, v_fondo, v_dia, v_total, v_monto, v_monto - v_total, v_usuario);
        END IF;
      END LOOP;
      CLOSE c_ordenes;
      -- Today's session of the collections fund stays open; the others are closed with the count
      -- of the drawer, made of the largest pieces first (what no piece makes is the adjustment).
      IF NOT (v_dia = CURDATE() AND v_fondo = '004') THEN
        SELECT c.monto_apertura + IFNULL(SUM(s.ingresos), 0) - IFNULL(SUM(s.egresos), 0) INTO v_monto
          FROM cja_control_caja c LEFT JOIN cja_cifras_sesion s ON s.id_control = c.id_control
         WHERE c.id_control = v_control
         GROUP BY c.id_control, c.monto_apertura;
        SET v_resto = v_monto;
        SET @zv_b200 = FLOOR(v_resto / 200), v_resto = v_resto - 200 * @zv_b200;
        SET @zv_b100 = FLOOR(v_resto / 100), v_resto = v_resto - 100 * @zv_b100;
        SET @zv_b050 = FLOOR(v_resto / 50), v_resto = v_resto - 50 * @zv_b050;
        SET @zv_b020 = FLOOR(v_resto / 20), v_resto = v_resto - 20 * @zv_b020;
        SET @zv_b010 = FLOOR(v_resto / 10), v_resto = v_resto - 10 * @zv_b010;
        SET @zv_m005 = FLOOR(v_resto / 5), v_resto = v_resto - 5 * @zv_m005;
        SET @zv_m002 = FLOOR(v_resto / 2), v_resto = v_resto - 2 * @zv_m002;
        SET @zv_m001 = FLOOR(v_resto), v_resto = v_resto - @zv_m001;
        SET @zv_m050 = FLOOR(v_resto / 0.50), v_resto = v_resto - 0.50 * @zv_m050;
        SET @zv_m020 = FLOOR(v_resto / 0.20), v_resto = v_resto - 0.20 * @zv_m020;
        SET @zv_m010 = FLOOR(v_resto / 0.10), v_resto = v_resto - 0.10 * @zv_m010;
        SET v_piezas = v_monto - v_resto;
        CALL gen_nuevo_indice('CJA16', v_conteo);
        CALL cja_cerrar_caja(v_control, v_usuario, v_dia, IF(v_fondo = '004', '17:00', '13:00'), v_monto,
                             @zv_b200, @zv_b100, @zv_b050, @zv_b020, @zv_b010, @zv_m005, @zv_m002, @zv_m001,
                             @zv_m050, @zv_m020, @zv_m010, v_piezas, v_resto, v_conteo);
      END IF;
    END;
  END LOOP;
  CLOSE c_dias;
  DROP TEMPORARY TABLE IF EXISTS tmp_demo_pagos, tmp_demo_dias, tmp_demo_personas, tmp_demo_puestos;
END $$

DELIMITER ;
SET @zv_ape = NULL, @zv_nom_f = NULL, @zv_nom_m = NULL, @zv_b200 = NULL, @zv_b100 = NULL, @zv_b050 = NULL,
    @zv_b020 = NULL, @zv_b010 = NULL, @zv_m005 = NULL, @zv_m002 = NULL, @zv_m001 = NULL, @zv_m050 = NULL,
    @zv_m020 = NULL, @zv_m010 = NULL;
