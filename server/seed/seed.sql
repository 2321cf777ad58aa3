-- Sample data of the demo service (UTF-8). Read once at first start and on --reset.
-- Demo accounts (see server/README.md): demo / demo123 (ordinary member, phone 13800000001),
-- vip / vip123 (paying member, 13800000002), guard / guard123 (ordinary member whose
-- password sign-in on a new device must be confirmed by a texted code, 13800000003).

-- ---------------------------------------------------------------- members
INSERT INTO members (id, account, name, password, phone, email, company, position, state, photo,
                     first_login, confirm_new_device, can_ask, upload_size, download_size,
                     download_speed, upload_img_size, upload_img_type, upload_video_size,
                     upload_video_type) VALUES
 ('10001', 'demo', '张三', 'demo123', '13800000001', 'zhangsan@example.com', '岚拓科技有限公司',
  '会计助理', 0, '/files/img/member-10001.png', 1, 0, 1, '3', '5', '1.5', '2', 'jpg,png,gif,bmp',
  '20', 'mp4,mov'),
 ('10002', 'vip', '李四', 'vip123', '13800000002', 'lisi@example.com', '华东建设集团',
  '项目经理', 1, '/files/img/member-10002.png', 0, 0, 1, '5', '10', '10', '5', 'jpg,png,gif,bmp',
  '50', 'mp4,mov'),
 ('10003', 'guard', '王五', 'guard123', '13800000003', 'wangwu@example.com', '启航教育',
  '教务专员', 0, '/files/img/member-10003.png', 1, 1, 0, '2', '3', '1', '1', 'jpg,png',
  '10', 'mp4');
-- Members who appear as askers and answerers in the Q&A forum; they cannot sign in.
INSERT INTO members (id, account, name, phone, state, photo) VALUES
 ('10010', 'teacher_wang', '王明老师', NULL, 1, '/files/img/teacher-1.png'),
 ('10011', 'student_qian', '钱晓雨', NULL, 0, ''),
 ('10012', 'student_sun', '孙一鸣', NULL, 0, ''),
 ('10013', 'student_zhou', '周子航', NULL, 1, ''),
 ('10014', 'teacher_liu', '刘洋老师', NULL, 1, '/files/img/teacher-5.png'),
 ('10015', 'teacher_chen', '陈静老师', NULL, 1, '/files/img/teacher-3.png');

-- ---------------------------------------------------------------- classifications
INSERT INTO course_classes (id, pid, level, name, icon, sort) VALUES
 ('100', '', 0, '全部课程', '', 0),
 ('101', '100', 1, '会计职称', '/files/img/class-101-normal.png', 1),
 ('102', '100', 1, '建造师', '/files/img/class-102-normal.png', 2),
 ('103', '100', 1, '计算机', '/files/img/class-103-normal.png', 3),
 ('104', '100', 1, '外语', '/files/img/class-104-normal.png', 4),
 ('10101', '101', 2, '初级会计实务', '/files/img/class-10101.png', 1),
 ('10102', '101', 2, '经济法基础', '/files/img/class-10102.png', 2),
 ('10103', '101', 2, '中级财务管理', '/files/img/class-10103.png', 3),
 ('10201', '102', 2, '建设工程经济', '/files/img/class-10201.png', 1),
 ('10202', '102', 2, '建设工程法规', '/files/img/class-10202.png', 2),
 ('10203', '102', 2, '建设工程项目管理', '/files/img/class-10203.png', 3),
 ('10301', '103', 2, 'Python程序设计', '/files/img/class-10301.png', 1),
 ('10302', '103', 2, '数据库基础', '/files/img/class-10302.png', 2),
 ('10303', '103', 2, '计算机网络', '/files/img/class-10303.png', 3),
 ('10401', '104', 2, '大学英语四级', '/files/img/class-10401.png', 1),
 ('10402', '104', 2, '商务英语', '/files/img/class-10402.png', 2);

-- ---------------------------------------------------------------- teachers and courses
INSERT INTO teachers (id, name, photo, info) VALUES
 ('1', '王明', '/files/img/teacher-1.png', '注册会计师，十五年会计职称考试辅导经验，讲课条理清晰。'),
 ('2', '李华', '/files/img/teacher-2.png', '法学硕士，主讲经济法，擅长用案例讲解法条。'),
 ('3', '陈静', '/files/img/teacher-3.png', '高级会计师，主讲财务管理，公式推导深入浅出。'),
 ('4', '赵强', '/files/img/teacher-4.png', '一级建造师，二十年施工管理经验。'),
 ('5', '刘洋', '/files/img/teacher-5.png', '资深软件工程师，Python 社区讲师。'),
 ('6', '周琳', '/files/img/teacher-6.png', '数据库工程师，主讲 SQL 与数据库设计。'),
 ('7', '孙浩', '/files/img/teacher-7.png', '网络工程师，主讲计算机网络与 HTTP 协议。'),
 ('8', '吴倩', '/files/img/teacher-8.png', '英语语言文学硕士，主讲四级与商务英语。');

INSERT INTO courses (id, class_id, grp, name, teacher_id, remark, lessons, login_from, paid_from, sort) VALUES
 ('2001', '10101', 1, '初级会计实务·基础精讲', '1', '系统讲解初级会计实务全部考点。',
  '["会计概述与会计要素","会计科目与借贷记账法","货币资金的核算","应收及预付款项","存货的计价与核算","固定资产的取得与折旧","无形资产与长期待摊费用","负债的核算","所有者权益","收入、费用和利润","财务报告编制","管理会计基础"]', 3, 9, 1),
 ('2002', '10101', 2, '初级会计实务·真题串讲', '1', '用历年真题串讲高频考点。',
  '["历年真题命题规律","资产类高频考点","负债与权益高频考点","损益类高频考点","报表类综合题"]', 2, 4, 2),
 ('2003', '10102', 1, '经济法基础·精讲班', '2', '逐章精讲经济法基础。',
  '["总论：法律基础","会计法律制度","支付结算法律制度","增值税法律制度","消费税法律制度","企业所得税法律制度","个人所得税法律制度","劳动合同与社会保险"]', 3, 7, 1),
 ('2004', '10102', 2, '经济法基础·冲刺班', '2', '考前冲刺，直击重点。',
  '["冲刺导学","支付结算冲刺","税法冲刺","劳动合同冲刺"]', 2, 0, 2),
 ('2005', '10103', 1, '中级财务管理·基础班', '3', '打牢财务管理基础。',
  '["财务管理总论","财务管理基础","预算管理","筹资管理（上）","筹资管理（下）","投资管理","营运资金管理","成本管理","收入与分配管理","财务分析与评价"]', 3, 8, 1),
 ('2006', '10103', 2, '中级财务管理·公式专题', '3', '常用公式的推导与记忆。',
  '["货币时间价值公式","资本成本公式","项目投资评价公式"]', 2, 3, 2),
 ('2007', '10201', 1, '建设工程经济·精讲', '4', '一级建造师工程经济精讲。',
  '["资金时间价值","技术方案经济效果评价","技术方案不确定性分析","设备更新分析","价值工程","财务会计基础","建设工程造价构成","工程量清单计价"]', 3, 7, 1),
 ('2008', '10201', 2, '建设工程经济·习题班', '4', '计算题专项训练。',
  '["计算题专项（一）","计算题专项（二）","案例分析方法"]', 2, 0, 2),
 ('2009', '10202', 1, '建设工程法规·精讲', '4', '法规条文与案例结合。',
  '["建设工程基本法律知识","施工许可法律制度","建设工程发承包法律制度","建设工程合同制度","建设工程安全生产法律制度","建设工程质量法律制度"]', 3, 6, 1),
 ('2010', '10202', 2, '建设工程法规·案例班', '4', '典型案例分析。',
  '["合同纠纷案例","安全事故案例","质量责任案例","劳动用工案例"]', 2, 4, 2),
 ('2011', '10203', 1, '项目管理·精讲', '4', '施工项目管理全流程。',
  '["项目组织与管理","施工成本控制","施工进度控制","施工质量控制","职业健康安全与环境管理","合同与信息管理"]', 3, 6, 1),
 ('2012', '10203', 2, '项目管理·网络计划专题', '4', '网络计划图专项突破。',
  '["双代号网络图","时标网络计划","关键线路与时差"]', 2, 0, 2),
 ('2013', '10301', 1, 'Python程序设计·入门', '5', '零基础学 Python。',
  '["搭建开发环境","变量与数据类型","条件与循环","函数与模块","列表、元组与字典","字符串处理","文件读写","异常处理","面向对象编程","标准库巡礼","第三方库与虚拟环境","综合项目：数据统计小工具"]', 4, 10, 1),
 ('2014', '10301', 2, 'Python数据分析实战', '5', '用 Python 做数据分析。',
  '["NumPy数组基础","Pandas数据清洗","数据可视化","分组与聚合","案例：销售数据分析"]', 2, 4, 2),
 ('2015', '10302', 1, '数据库原理与SQL', '6', '关系数据库原理与 SQL。',
  '["关系模型","SQL查询基础","多表连接","分组与子查询","索引与性能","事务与并发","数据库设计范式"]', 3, 6, 1),
 ('2016', '10302', 2, 'SQLite 实战', '6', '嵌入式数据库 SQLite 实战。',
  '["SQLite 入门","绑定参数与防注入","全文检索"]', 2, 0, 2),
 ('2017', '10303', 1, '计算机网络·原理', '7', '计算机网络原理精讲。',
  '["网络体系结构","物理层与数据链路层","网络层与IP协议","路由算法","传输层：TCP与UDP","应用层协议","网络安全基础"]', 3, 6, 1),
 ('2018', '10303', 2, 'HTTP协议详解', '7', '从报文到断点续传。',
  '["HTTP报文结构","状态码与首部","缓存与断点续传","HTTPS与证书"]', 2, 4, 2),
 ('2019', '10401', 1, '四级词汇速记', '8', '四级核心词汇速记。',
  '["高频核心词汇（一）","高频核心词汇（二）","词根词缀记忆法","短语搭配","易混词辨析","词汇真题演练"]', 3, 5, 1),
 ('2020', '10401', 2, '四级听力与阅读', '8', '听力与阅读技巧。',
  '["短篇新闻听力","长对话听力","篇章听力","仔细阅读","选词填空","长篇阅读"]', 3, 5, 2),
 ('2021', '10402', 1, '商务英语口语', '8', '职场沟通必备口语。',
  '["商务问候与介绍","电话沟通","会议与谈判","商务宴请"]', 2, 4, 1),
 ('2022', '10402', 2, '商务英语写作', '8', '商务信函写作。',
  '["商务信函格式","询价与报价","投诉与回复"]', 2, 0, 2),
-- A long course (its 240 lessons are made below) and one whose videos are not out yet.
 ('2023', '10101', 1, '初级会计实务 全程班（240讲）', '1', '十二章全程精讲，每章二十讲，章末习题课。',
  '[]', 21, 161, 2),
 ('2024', '10102', 2, '经济法基础 新课预告', '2', '新版课程录制中，视频即将上线。', '[]', 1, 0, 3);

-- One course ware per lesson: the first lessons are free, later ones need a signed-in member,
-- the last ones of most courses a right (paying member or a bought course). Downloading
-- follows: free lessons any signed-in member, sign-in lessons paying members and buyers,
-- lessons needing a right paying members only. Every course ware has a video address of
-- its own, a link to one of four generated videos (see "generated files"); every course
-- ware but the last has a handout.
INSERT INTO coursewares (id, course_id, ord, name, catalog_id, state, download, video, image,
                         handout, look_num, remark)
SELECT c.id || printf('%02d', j.key + 1), c.id, j.key + 1, j.value,
       c.id || '-' || (j.key / 2 + 1),
       CASE WHEN c.paid_from > 0 AND j.key + 1 >= c.paid_from THEN 2
            WHEN j.key + 1 >= c.login_from THEN 1 ELSE 0 END,
       CASE WHEN c.paid_from > 0 AND j.key + 1 >= c.paid_from THEN 2
            WHEN j.key + 1 >= c.login_from THEN 1 ELSE 0 END,
       '/files/video/cw-' || c.id || printf('%02d', j.key + 1) || '.mp4',
       '/files/img/cw-' || c.id || printf('%02d', j.key + 1) || '.png',
       CASE WHEN j.key + 1 < json_array_length(c.lessons)
            THEN '/files/doc/handout-' || c.id || '.pdf' ELSE '' END,
       100 + (CAST(c.id AS INTEGER) * 37 + j.key * 211) % 4900,
       '本讲为《' || c.name || '》第' || (j.key + 1) || '讲，主讲：' || t.name || '。' || c.remark
FROM courses c, json_each(c.lessons) j, teachers t
WHERE t.id = c.teacher_id;

-- The long course 2023: twelve chapters of twenty lessons, ids 2023001-2023240. Each
-- chapter opens with a lesson named with its share of the exam ("第一章 总论(35%)") and
-- ends with an exercise lesson that has no handout; the other lessons share one handout
-- per chapter, and all of a chapter one picture. Lessons 1-20 are free, 21-160 need a
-- sign-in, 161-240 a right. Odd lessons may be downloaded by whoever may watch them, even
-- ones by paying members and buyers, every tenth by paying members only.
INSERT INTO coursewares (id, course_id, ord, name, catalog_id, state, download, video, image,
                         handout, look_num, remark)
WITH RECURSIVE lesson(ord) AS (SELECT 1 UNION ALL SELECT ord + 1 FROM lesson WHERE ord < 240),
chapter(no, numeral, title, share) AS (
    SELECT key + 1, json_extract(value, '$[0]'), json_extract(value, '$[1]'),
           json_extract(value, '$[2]')
    FROM json_each('[["一","总论",35],["二","会计基础",12],["三","流动资产",15],["四","非流动资产",10],["五","负债",8],["六","所有者权益",5],["七","收入、费用和利润",6],["八","财务报告",4],["九","产品成本核算",2],["十","政府会计基础",1],["十一","管理会计基础",1],["十二","综合复习",1]]'))
SELECT '2023' || printf('%03d', l.ord), '2023', l.ord,
       '第' || h.numeral || '章 ' || h.title ||
           CASE (l.ord - 1) % 20 WHEN 0 THEN '(' || h.share || '%)' WHEN 19 THEN ' 习题课'
                ELSE ' 第' || ((l.ord - 1) % 20 + 1) || '讲' END,
       '2023-' || h.no,
       CASE WHEN l.ord > 160 THEN 2 WHEN l.ord > 20 THEN 1 ELSE 0 END,
       CASE WHEN l.ord % 10 = 0 THEN 2 WHEN l.ord % 2 = 0 THEN 1 ELSE 0 END,
       '/files/video/cw-2023' || printf('%03d', l.ord) || '.mp4',
       '/files/img/cw-2023-' || printf('%02d', h.no) || '.png',
       CASE WHEN l.ord % 20 = 0 THEN ''
            ELSE '/files/doc/handout-2023-' || printf('%02d', h.no) || '.pdf' END,
       100 + (l.ord * 211) % 4900,
       '本讲为《初级会计实务 全程班》第' || l.ord || '讲，主讲：王明。'
FROM lesson l JOIN chapter h ON h.no = (l.ord - 1) / 20 + 1;

-- The ordinary member bought two courses; the paying member may watch everything anyway.
INSERT INTO member_courses (member_id, course_id) VALUES ('10001', '2001'), ('10001', '2013');

INSERT INTO home_courses (kind, courseware_id, sort) VALUES
 ('hot', '200101', 1), ('hot', '201301', 2), ('hot', '200501', 3), ('hot', '200701', 4),
 ('hot', '201901', 5), ('hot', '201501', 6),
 ('recom', '200301', 1), ('recom', '201401', 2), ('recom', '201701', 3), ('recom', '200901', 4),
 ('recom', '202101', 5), ('recom', '201101', 6), ('recom', '201801', 7);

-- section: home (first banner), 1 course pages and download centre, 2 exams, 3 Q&A.
INSERT INTO banners (section, class_id, image, st, sort) VALUES
 ('home', '', '/files/img/banner-home-1.png', 1, 1),
 ('home', '', '/files/img/banner-home-2.png', 2, 2),
 ('home', '', '/files/img/banner-home-3.png', 3, 3),
 ('1', '', '/files/img/banner-course-1.png', 1, 1),
 ('1', '', '/files/img/banner-course-2.png', 2, 2),
 ('1', '101', '/files/img/banner-course-101.png', 1, 1),
 ('1', '102', '/files/img/banner-course-102.png', 1, 1),
 ('1', '103', '/files/img/banner-course-103.png', 1, 1),
 ('1', '104', '/files/img/banner-course-104.png', 1, 1),
 ('2', '', '/files/img/banner-exam-1.png', 1, 1),
 ('2', '', '/files/img/banner-exam-2.png', 2, 2),
 ('3', '', '/files/img/banner-question-1.png', 1, 1),
 ('3', '', '/files/img/banner-question-2.png', 2, 2);

INSERT INTO informs (id, flag, title, details, created, top, st) VALUES
 ('1', '1', '岚拓教育桌面客户端 1.0 正式发布', '<p>桌面客户端支持课程离线下载、在线题库与问答社区。</p>', '2024-05-20 09:00', 1, '1'),
 ('2', '2', '2024年初级会计职称考试报名通知', '<p>报名时间为每年11月，请考生关注官方通知。</p>', '2024-05-18 10:30', 1, '1'),
 ('3', '2', '建造师课程全新升级', '<p>新增网络计划专题与案例班。</p>', '2024-05-10 14:00', 0, '1'),
 ('4', '1', '系统维护公告', '<p>本周六凌晨 2:00-4:00 进行系统维护，届时暂停服务。</p>', '2024-05-08 18:00', 0, '2'),
 ('5', '2', 'Python 数据分析实战上线', '<p>五讲带你入门数据分析。</p>', '2024-05-01 08:00', 0, '1');

INSERT INTO live_rooms (id, name, image, teacher, begin_date, begin_time, end_time) VALUES
 ('L01', '初级会计实务考前直播答疑', '/files/img/live-1.png', '王明', '2024-06-08', '19:30', '21:00'),
 ('L02', 'Python 入门公开课', '/files/img/live-2.png', '刘洋', '2024-06-12', '20:00', '21:30'),
 ('L03', '四级听力技巧直播', '/files/img/live-3.png', '吴倩', '2024-06-15', '19:00', '20:00');

-- ---------------------------------------------------------------- exams
INSERT INTO paper_types (id, name, sort) VALUES
 ('1', '章节练习', 1), ('2', '模拟试卷', 2), ('3', '历年真题', 3);

INSERT INTO paper_lists (id, class_id, type_id, name, paid, sort) VALUES
 ('501', '10101', '1', '初级会计实务(2024版)章节练习', 0, 1),
 ('502', '10101', '2', '初级会计实务(2024版)模拟试卷', 1, 2),
 ('503', '10102', '1', '经济法基础(2024版)章节练习', 0, 1),
 ('504', '10102', '3', '经济法基础(2023)历年真题', 1, 2),
 ('505', '10103', '1', '中级财务管理章节练习', 0, 1),
 ('506', '10201', '1', '建设工程经济(一建)章节练习', 0, 1),
 ('507', '10201', '2', '建设工程经济(一建)模拟试卷', 1, 2),
 ('508', '10202', '1', '建设工程法规章节练习', 0, 1),
 ('509', '10203', '1', '项目管理(一建)章节练习', 0, 1),
 ('510', '10301', '1', 'Python程序设计(入门)章节练习', 0, 1),
 ('511', '10301', '2', 'Python程序设计(入门)模拟试卷', 1, 2),
 ('512', '10302', '1', '数据库基础章节练习', 0, 1),
 ('513', '10303', '1', '计算机网络章节练习', 0, 1),
 ('514', '10401', '1', '大学英语四级(新题型)专项练习', 0, 1),
 ('515', '10402', '1', '商务英语专项练习', 0, 1);

INSERT INTO paper_catalogs (id, list_id, name, star, teacher, test_time, member_num, bank_ids, sort) VALUES
 ('601', '501', '第一章 会计概述', 3, '王明', 30, 1268,
  '["Q01","Q02","Q03","Q04","Q05","Q06","Q07","Q08"]', 1),
 ('602', '501', '第二章 资产', 4, '王明', 45, 986, '["Q03","Q04","Q06","Q07","Q13","Q01","Q05"]', 2),
 ('603', '501', '第三章 负债与所有者权益', 4, '王明', 30, 754, '["Q05","Q02","Q07","Q08","Q14"]', 3),
 ('604', '502', '模拟试卷一', 5, '王明', 90, 532,
  '["Q01","Q02","Q03","Q04","Q05","Q06","Q07","Q08","Q13","Q14"]', 1),
 ('605', '502', '模拟试卷二', 5, '王明', 90, 301, '["Q02","Q03","Q05","Q06","Q07","Q08","Q13"]', 2),
 ('606', '503', '支付结算法律制度', 3, '李华', 30, 845, '["Q09","Q11","Q12","Q07","Q10"]', 1),
 ('607', '503', '税收法律制度', 4, '李华', 30, 630, '["Q10","Q12","Q09","Q11"]', 2),
 ('608', '504', '2023年真题', 5, '李华', 90, 412, '["Q09","Q10","Q11","Q12","Q08"]', 1),
 ('609', '505', '财务管理基础', 3, '陈静', 30, 377, '["Q13","Q14","Q01","Q04"]', 1),
 ('610', '505', '筹资与投资管理', 4, '陈静', 45, 215, '["Q13","Q14","Q05"]', 2),
 ('611', '506', '资金时间价值与方案评价', 3, '赵强', 30, 699, '["Q15","Q16","Q17","Q18","Q21"]', 1),
 ('612', '506', '建设工程造价', 4, '赵强', 30, 458, '["Q17","Q20","Q15","Q22"]', 2),
 ('613', '507', '模拟卷A', 5, '赵强', 90, 233,
  '["Q15","Q16","Q17","Q18","Q19","Q20","Q21","Q22"]', 1),
 ('614', '508', '施工许可与合同制度', 3, '赵强', 30, 388, '["Q18","Q19","Q20","Q17"]', 1),
 ('615', '509', '施工进度控制', 4, '赵强', 30, 301, '["Q16","Q22","Q21","Q15"]', 1),
 ('616', '510', '基础语法', 2, '刘洋', 30, 1520, '["Q23","Q24","Q25","Q26","Q27","Q28"]', 1),
 ('617', '510', '函数与数据结构', 3, '刘洋', 30, 1107, '["Q24","Q25","Q27","Q28","Q23"]', 2),
 ('618', '511', '模拟卷一', 4, '刘洋', 60, 402,
  '["Q23","Q24","Q25","Q26","Q27","Q28","Q31"]', 1),
 ('619', '512', 'SQL 与事务', 3, '周琳', 30, 566, '["Q29","Q30","Q31","Q23"]', 1),
 ('620', '513', '传输层与应用层', 3, '孙浩', 30, 489, '["Q32","Q33","Q34","Q31"]', 1),
 ('621', '514', '词汇专项', 2, '吴倩', 20, 2033, '["Q35","Q36","Q37","Q38"]', 1),
 ('622', '514', '翻译与写作', 3, '吴倩', 40, 1210, '["Q39","Q35","Q36","Q40"]', 2),
 ('623', '515', '商务写作', 3, '吴倩', 30, 344, '["Q39","Q40","Q37"]', 1),
-- Three more in the free list 501 for trying the exam engine: a one-minute quiz with one
-- question of each type (single choice, multiple choice, written answer, true/false, in
-- that order), a practice without a time limit, and a catalogue without questions.
 ('624', '501', '限时小测（1分钟）', 2, '王明', 1, 88, '["Q01","Q05","Q08","Q07"]', 4),
 ('625', '501', '不限时练习', 3, '王明', 0, 156, '["Q03","Q04","Q06","Q13","Q14"]', 5),
 ('626', '501', '空白试卷（无题目）', 1, '王明', 30, 0, '[]', 6);

-- Question bank; texts are HTML, "{{base}}" stands for the service's own address.
INSERT INTO question_bank (id, type, title, problem, a, b, c, d, e, f, answer, score, analysis, document, video, image) VALUES
 ('Q01', 0, '<p>下列各项中，属于企业流动资产的是（　）。</p>', '', '厂房', '专利权', '应收账款', '长期股权投资', '', '', 'C', 2,
  '<p>应收账款预计在一年内收回，属于流动资产；厂房属于固定资产，专利权属于无形资产。</p><p>讲解视频：</p><p><video src="{{base}}/files/video/lesson-3.mp4" controls="controls"></video></p>', '', '/files/video/lesson-3.mp4', ''),
 ('Q02', 0, '<p>企业采用借贷记账法时，资产类账户的借方登记（　）。</p>', '', '增加额', '减少额', '期末余额的减少', '转出额', '', '', 'A', 2,
  '<p>资产类账户借方登记增加额，贷方登记减少额，期末余额一般在借方。</p><p>借贷记账法动画演示：</p><p><embed src="{{base}}/files/video/lesson-4.mp4" type="video/mp4" width="640" height="360"></p>', '', '/files/video/lesson-4.mp4', ''),
 ('Q03', 0, '<p>根据下图所示的资产负债表（简表），该企业期末流动比率为（　）。</p><p><img src="{{base}}/files/img/q-fig-1.png"></p>', '', '1.5', '2.0', '2.5', '3.0', '', '', 'B', 2,
  '<p>流动比率&nbsp;=&nbsp;流动资产&divide;流动负债&nbsp;=&nbsp;400&divide;200&nbsp;=&nbsp;2.0，即流动资产是流动负债的两倍（400&nbsp;=&nbsp;2&times;200）。一般认为流动比率&ge;2&nbsp;时短期偿债能力较强。</p>', '', '', '/files/img/q-fig-1.png'),
 ('Q04', 1, '<p>下列各项中，应计入存货成本的有（　）。</p><p>某企业材料入库单的扫描件如下，点击图片可查看原图：</p><p><img src="{{base}}/files/img/q-fig-7.png"></p>', '', '购买价款', '入库前的挑选整理费', '运输途中的合理损耗', '入库后的仓储费用', '', '', 'ABC', 3,
  '<p>入库后的仓储费用计入当期损益，不计入存货成本。</p>', '', '', '/files/img/q-fig-7.png'),
 ('Q05', 1, '<p>下列属于所有者权益组成部分的有（　）。</p><p>下图为某公司所有者权益变动表，扫描时放反了方向，请在图片窗口中向左旋转后查看：</p><p><img src="{{base}}/files/img/q-fig-8.jpg"></p>', '', '实收资本', '资本公积', '盈余公积', '应付股利', '未分配利润', '', 'ABCE', 3,
  '<p>应付股利属于负债。</p>', '', '', '/files/img/q-fig-8.jpg'),
 ('Q06', 3, '<p>企业计提的固定资产折旧应全部计入&ldquo;管理费用&rdquo;科目。</p>', '', '正确', '错误', '', '', '', '', 'B', 1,
  '<p>生产车间固定资产的折旧计入&ldquo;制造费用&rdquo;，销售部门的计入&ldquo;销售费用&rdquo;。</p>', '', '', ''),
 ('Q07', 3, '<p>现金折扣在实际发生时计入财务费用。</p>', '', '正确', '错误', '', '', '', '', 'A', 1,
  '<p>现金折扣属于融资性质的理财费用。</p>', '', '', ''),
 ('Q08', 2, '<p>简述权责发生制的含义。</p>', '<p>请结合收入和费用的确认，说明权责发生制与收付实现制的区别。</p>', '', '', '', '', '', '', '<p>凡属本期实现的收入和应负担的费用，不论款项是否收付，均作为本期的收入和费用。</p>', 10,
  '<p>本题考查会计基础。请观看讲解视频：</p><p><video src="{{base}}/files/video/lesson-1.mp4"></video></p>', '', '/files/video/lesson-1.mp4', ''),
 ('Q09', 0, '<p>根据支付结算法律制度的规定，支票的提示付款期限为自出票日起（　）。</p>', '', '5日', '10日', '15日', '1个月', '', '', 'B', 2,
  '<p>支票的提示付款期限为自出票日起10日。</p>', '', '', ''),
 ('Q10', 0, '<p>一般纳税人销售货物适用的增值税基本税率为（　）。</p>', '', '6%', '9%', '13%', '17%', '', '', 'C', 2,
  '<p>现行基本税率为13%。</p>', '', '', ''),
 ('Q11', 1, '<p>下列情形中，用人单位不得依照规定解除劳动合同的有（　）。</p>', '', '女职工在孕期的', '患病在规定的医疗期内的', '在试用期间被证明不符合录用条件的', '严重违反用人单位规章制度的', '', '', 'AB', 3,
  '<p>C、D 两项属于用人单位可以随时解除劳动合同的情形。</p>', '', '', ''),
 ('Q12', 3, '<p>个人所得税的综合所得包括工资薪金、劳务报酬、稿酬和特许权使用费所得。</p>', '', '正确', '错误', '', '', '', '', 'A', 1,
  '<p>综合所得即上述四项所得。</p>', '', '', ''),
 ('Q13', 0, '<p>某项目现金流量如下图所示，若折现率为10%，其净现值最接近（　）万元。</p><p><img src="{{base}}/files/img/q-fig-2.png"></p>', '', '12.6', '18.4', '24.9', '31.2', '', '', 'C', 2,
  '<p>将各年净现金流量按10%折现后求和：NPV&nbsp;=&nbsp;&minus;100&nbsp;+&nbsp;124.9&nbsp;=&nbsp;24.9（万元）。折现率在10%&plusmn;1%范围内变动时，净现值始终大于零，方案可行。</p><p><img src="{{base}}/files/img/q-fig-2.png"></p>', '', '', '/files/img/q-fig-2.png'),
 ('Q14', 2, '<p>简述经营杠杆的含义。</p>', '<p>请写出经营杠杆系数的计算公式。</p>', '', '', '', '', '', '', '<p>由于固定性经营成本的存在，息税前利润变动率大于业务量变动率。DOL＝基期边际贡献÷基期息税前利润。</p>', 10,
  '<p>经营杠杆反映经营风险：只要存在固定性经营成本，DOL&nbsp;&gt;&nbsp;1。</p><p>公式推导见讲义：<a href="{{base}}/files/doc/handout-2005.pdf">中级财务管理讲义.pdf</a></p>', '/files/doc/handout-2005.pdf', '', ''),
 ('Q15', 0, '<p>技术方案的静态投资回收期是指（　）。</p>', '', '以方案的净收益回收总投资所需的时间', '方案的寿命期', '方案的建设期', '方案的达产期', '', '', 'A', 2,
  '<p>静态投资回收期不考虑资金时间价值；若考虑，现值&nbsp;P&nbsp;在&nbsp;n&nbsp;年末的终值为&nbsp;F&nbsp;=&nbsp;P&middot;(1&nbsp;+&nbsp;i)^n。</p>', '', '', ''),
 ('Q16', 0, '<p>某双代号网络计划如下图所示，其关键线路上各工作持续时间之和为（　）天。</p><p><img src="{{base}}/files/img/q-fig-3.png"></p>', '', '12', '15', '18', '21', '', '', 'C', 2,
  '<p>关键线路为①→②→④→⑥，持续时间之和为18天。</p>', '', '', '/files/img/q-fig-3.png'),
 ('Q17', 1, '<p>下列费用中，属于措施项目费的有（　）。</p>', '', '安全文明施工费', '夜间施工增加费', '二次搬运费', '材料费', '规费', '', 'ABC', 3,
  '<p>材料费属于分部分项工程费，规费单独列项。</p>', '', '', ''),
 ('Q18', 3, '<p>施工许可证应当由建设单位在开工前申请领取。</p>', '', '正确', '错误', '', '', '', '', 'A', 1,
  '<p>申领施工许可证是建设单位的法定义务。</p>', '', '', ''),
 ('Q19', 3, '<p>建设工程合同可以采用口头形式订立。</p>', '', '正确', '错误', '', '', '', '', 'B', 1,
  '<p>建设工程合同应当采用书面形式。</p>', '', '', ''),
 ('Q20', 0, '<p>在正常使用条件下，屋面防水工程的最低保修期限为（　）年。</p>', '', '2', '3', '5', '10', '', '', 'C', 2,
  '<p>屋面防水工程、有防水要求的卫生间的最低保修期为5年。</p>', '', '', ''),
 ('Q21', 2, '<p>简述施工成本控制的步骤。</p>', '<p>结合实际工程说明。</p>', '', '', '', '', '', '', '<p>比较、分析、预测、纠偏、检查。</p>', 10,
  '<p>纠偏是成本控制的核心。讲解视频：</p><p><video src="{{base}}/files/video/lesson-3.mp4"></video></p>', '', '/files/video/lesson-3.mp4', ''),
 ('Q22', 1, '<p>关于总时差和自由时差，下列说法正确的有（　）。</p>', '', '自由时差不大于总时差', '关键工作的总时差最小', '总时差为零的工作一定在非关键线路上', '自由时差可以为负值', '', '', 'AB', 3,
  '<p>自由时差不会大于总时差，关键工作的总时差最小。</p>', '', '', ''),
 ('Q23', 0, '<p>在 Python 中，表达式 len([1, 2, 3]) 的值是（　）。</p>', '', '2', '3', '4', '报错', '', '', 'B', 2,
  '<p>len 返回列表元素的个数。</p>', '', '', ''),
 ('Q24', 0, '<p>下列哪个关键字用于定义 Python 函数？</p>', '', 'func', 'def', 'function', 'lambda', '', '', 'B', 2,
  '<p>def 定义普通函数，lambda 定义匿名函数。</p>', '', '', ''),
 ('Q25', 1, '<p>下列属于 Python 不可变类型的有（　）。</p>', '', 'int', 'str', 'tuple', 'list', 'dict', 'set', 'ABC', 3,
  '<p>list、dict、set 都是可变类型。</p>', '', '', ''),
 ('Q26', 3, '<p>Python 的列表可以同时存放不同类型的元素。</p>', '', '正确', '错误', '', '', '', '', 'A', 1,
  '<p>列表元素可以是任意对象。</p>', '', '', ''),
 ('Q27', 0, '<p>运行下图中的代码，输出结果是（　）。</p><p><img src="{{base}}/files/img/q-fig-4.png"></p>', '', '6', '10', '15', '21', '', '', 'C', 2,
  '<p>sum(range(1, 6)) 等于 1+2+3+4+5＝15。</p>', '', '', '/files/img/q-fig-4.png'),
 ('Q28', 2, '<p>写出一个函数，返回列表中的最大值。</p>', '<p>不使用内置函数 max，用循环实现。</p>', '', '', '', '', '', '', '<p>def biggest(items): 先取第一个元素，再逐个比较，遇到更大的就替换，最后返回。</p>', 10,
  '<p>注意空列表的处理。讲解视频：</p><p><video src="{{base}}/files/video/lesson-2.mp4"></video></p>', '', '/files/video/lesson-2.mp4', ''),
 ('Q29', 0, '<p>SQL 语句中用于去除重复行的关键字是（　）。</p>', '', 'UNIQUE', 'DISTINCT', 'DIFFERENT', 'GROUP', '', '', 'B', 2,
  '<p>SELECT DISTINCT 去除结果中的重复行。例如&nbsp;SELECT&nbsp;DISTINCT&nbsp;name&nbsp;FROM&nbsp;scores&nbsp;WHERE&nbsp;score&nbsp;&gt;=&nbsp;60&nbsp;AND&nbsp;name&nbsp;&lt;&gt;&nbsp;&quot;测试&quot;，其条件即&nbsp;score&nbsp;&ge;&nbsp;60&nbsp;&and;&nbsp;name&nbsp;&ne;&nbsp;&quot;测试&quot;。</p>', '', '', ''),
 ('Q30', 1, '<p>数据库事务的 ACID 特性包括（　）。</p>', '', '原子性', '一致性', '隔离性', '持久性', '可见性', '', 'ABCD', 3,
  '<p>ACID 即原子性、一致性、隔离性、持久性。</p>', '', '', ''),
 ('Q31', 3, '<p>使用绑定参数可以有效防止 SQL 注入。</p>', '', '正确', '错误', '', '', '', '', 'A', 1,
  '<p>绑定参数使输入只作为数据，不会被当作 SQL 解释。</p>', '', '', ''),
 ('Q32', 0, '<p>TCP 协议提供的是（　）服务。</p>', '', '无连接、不可靠', '面向连接、可靠', '广播', '组播', '', '', 'B', 2,
  '<p>TCP 面向连接，提供可靠的字节流服务。</p>', '', '', ''),
 ('Q33', 0, '<p>下图为 TCP 三次握手过程，第二次握手报文中置位的标志是（　）。</p><p><img src="{{base}}/files/img/q-fig-5.png"></p>', '', 'SYN', 'ACK', 'SYN 和 ACK', 'FIN', '', '', 'C', 2,
  '<p>服务器以 SYN+ACK 应答客户端的 SYN。</p>', '', '', '/files/img/q-fig-5.png'),
 ('Q34', 3, '<p>HTTP 状态码 206 表示服务器成功处理了部分 GET 请求。</p>', '', '正确', '错误', '', '', '', '', 'A', 1,
  '<p>206 Partial Content 用于范围请求，是断点续传的基础。</p>', '', '', ''),
 ('Q35', 0, '<p>The meeting has been ______ until next Monday.</p>', '', 'put off', 'put on', 'put up', 'put out', '', '', 'A', 2,
  '<p>put off 意为推迟。</p>', '', '', ''),
 ('Q36', 0, '<p>She is used to ______ up early.</p>', '', 'get', 'getting', 'got', 'gets', '', '', 'B', 2,
  '<p>be used to 后接动名词。</p>', '', '', ''),
 ('Q37', 1, '<p>Which of the following words are nouns?</p>', '', 'happiness', 'quickly', 'decision', 'beautiful', '', '', 'AC', 3,
  '<p>quickly 是副词，beautiful 是形容词。</p>', '', '', ''),
 ('Q38', 3, '<p>“look forward to” 后面接动词原形。</p>', '', '正确', '错误', '', '', '', '', 'B', 1,
  '<p>此处 to 是介词，后接动名词。</p>', '', '', ''),
 ('Q39', 2, '<p>Translate the sentence into English.</p>', '<p>我们期待与贵公司建立长期的合作关系。</p>', '', '', '', '', '', '', '<p>We look forward to establishing a long-term business relationship with your company.</p>', 10,
  '<p>注意 look forward to doing 的用法。讲解视频：</p><p><video src="{{base}}/files/video/lesson-4.mp4"></video></p>', '', '/files/video/lesson-4.mp4', ''),
 ('Q40', 0, '<p>According to the chart below, which product sold the most?</p><p><img src="{{base}}/files/img/q-fig-6.png"></p>', '', 'Product A', 'Product B', 'Product C', 'Product D', '', '', 'C', 2,
  '<p>Product C has the tallest bar.</p>', '', '', '/files/img/q-fig-6.png');

-- Each catalogue gets its own copies of its bank questions, numbered catalogue id + position,
-- so that the ids sort in the order of the catalogue.
INSERT INTO questions (id, catalog_id, bank_id)
SELECT p.id || printf('%02d', j.key + 1), p.id, j.value
FROM paper_catalogs p, json_each(p.bank_ids) j;

-- The ordinary member has started chapter one (three answers, one of them wrong), finished
-- chapter three (every question answered, two wrong) and started 支付结算法律制度 (two
-- answers, one wrong); chapter two and 624-626 are not started, list 502 needs a right.
-- The paying member has finished mock paper one and 模拟卷A (one answer wrong).
-- is_correct: "0" right, "1" wrong (as doQuestionLog takes it).
INSERT INTO attempts (member_id, catalog_id, started) VALUES
 ('10001', '601', 1716800000000), ('10001', '603', 1716989000000),
 ('10001', '606', 1716634800000), ('10002', '604', 1716700000000),
 ('10002', '613', 1716890000000);
INSERT INTO answer_logs (member_id, catalog_id, question_id, answer, is_correct, score, logged) VALUES
 ('10001', '601', '60101', 'C', '0', '2', 1716800100000),
 ('10001', '601', '60102', 'B', '1', '0', 1716800200000),
 ('10001', '601', '60104', 'ABC', '0', '3', 1716800300000),
 ('10001', '603', '60301', 'ABC', '1', '0', 1716989100000),
 ('10001', '603', '60302', 'A', '0', '2', 1716989200000),
 ('10001', '603', '60303', 'B', '1', '0', 1716989300000),
 ('10001', '603', '60304', '凡是当期已经实现的收入和已经发生或应当负担的费用，无论款项是否收付，都应作为当期的收入和费用。', '0', '0', 1716989400000),
 ('10001', '603', '60305', '经营杠杆是指由于固定性经营成本的存在，使息税前利润变动率大于业务量变动率的现象。', '0', '0', 1716989500000),
 ('10001', '606', '60601', 'B', '0', '2', 1716634900000),
 ('10001', '606', '60602', 'A', '1', '0', 1716635000000);
INSERT INTO answer_logs (member_id, catalog_id, question_id, answer, is_correct, score, logged)
SELECT '10002', q.catalog_id, q.id,
       CASE q.id WHEN '61302' THEN 'B' ELSE b.answer END,
       CASE q.id WHEN '61302' THEN '1' ELSE '0' END,
       CASE WHEN b.type = 2 OR q.id = '61302' THEN '0' ELSE CAST(b.score AS TEXT) END,
       1716890000000 + CAST(q.id AS INTEGER)
FROM questions q JOIN question_bank b ON b.id = q.bank_id WHERE q.catalog_id = '613';
INSERT INTO answer_logs (member_id, catalog_id, question_id, answer, is_correct, score, logged)
SELECT '10002', q.catalog_id, q.id,
       CASE q.id WHEN '60403' THEN 'A' WHEN '60404' THEN 'AB' ELSE b.answer END,
       CASE WHEN q.id IN ('60403', '60404') THEN '1' ELSE '0' END,
       CASE WHEN b.type = 2 OR q.id IN ('60403', '60404') THEN '0'
            ELSE CAST(b.score AS TEXT) END,
       1716700000000 + CAST(q.id AS INTEGER)
FROM questions q JOIN question_bank b ON b.id = q.bank_id WHERE q.catalog_id = '604';
INSERT INTO error_book (member_id, catalog_id, question_id, created) VALUES
 ('10001', '601', '60102', '2024-05-27 20:10'),
 ('10001', '603', '60301', '2024-05-29 21:25'),
 ('10001', '603', '60303', '2024-05-29 21:28'),
 ('10001', '606', '60602', '2024-05-25 19:10'),
 ('10002', '604', '60403', '2024-05-26 21:00'),
 ('10002', '604', '60404', '2024-05-26 21:05'),
 ('10002', '613', '61302', '2024-05-28 18:20');

-- ---------------------------------------------------------------- Q&A
-- 初级会计实务 holds 36 questions (four pages of ten, 9001-9036, newest first; "折旧" is in
-- 9002, 9029, 9031 and 9033); the others a few each.
INSERT INTO problems (id, class_id, member_id, create_name, title, content, solved, created)
SELECT printf('%d', 9001 + j.key), '10101',
       CASE j.key % 4 WHEN 0 THEN '10001' WHEN 1 THEN '10011' WHEN 2 THEN '10012' ELSE '10013' END,
       CASE j.key % 4 WHEN 0 THEN '张三' WHEN 1 THEN '钱晓雨' WHEN 2 THEN '孙一鸣' ELSE '周子航' END,
       j.value,
       '<p>' || j.value || '</p><p>教材上的例题看了几遍还是不太明白，请老师帮忙讲解一下，谢谢！</p>',
       CASE WHEN j.key % 3 = 2 THEN 0 ELSE 1 END,
       date('2024-05-30', '-' || j.key || ' days') || ' ' || printf('%02d:%02d', 8 + j.key % 12, (j.key * 7) % 60)
FROM json_each('["应收账款坏账准备怎么计提？","固定资产折旧年限变了怎么处理？","存货发出计价的先进先出法怎么算？","预付账款和应付账款有什么区别？","无形资产摊销计入哪个科目？","长期待摊费用包括哪些内容？","短期借款利息怎么做分录？","应付职工薪酬包括哪些项目？","盈余公积可以用来做什么？","收入确认的五步法模型怎么理解？","期间费用和生产成本怎么区分？","资产负债表的未分配利润怎么填？","现金流量表中购买固定资产属于哪类活动？","交易性金融资产的公允价值变动怎么处理？","增值税进项税额转出是什么意思？","委托加工物资的消费税怎么处理？","材料成本差异率怎么计算？","固定资产清理的净损益计入哪里？","利润分配的顺序是什么？","所得税费用和应交所得税有什么区别？","管理会计中的本量利分析怎么做？","品种法和分批法有什么不同？","辅助生产费用的分配方法有哪些？","约当产量法怎么计算？","银行存款余额调节表怎么编？","其他货币资金包括哪些？","销售折让和销售退回怎么处理？","会计差错更正用哪个科目？","双倍余额递减法计提折旧怎么算？","应付票据到期无力支付怎么处理？","年数总和法下每年的折旧率怎么确定？","合同资产和应收账款有什么区别？","当月增加的固定资产当月计提折旧吗？","库存现金盘亏怎么做账？","与资产相关的政府补助怎么确认递延收益？","周转材料的摊销方法有哪些？"]') j;

-- A few posts of the first page carry a large photo and a worked example.
UPDATE problems SET content = '<p>固定资产折旧年限变了怎么处理？</p><p>教材上的例题拍了照片，请老师看一下：</p><p><img src="{{base}}/files/img/qa-7.jpg"></p>'
WHERE id = '9002';
UPDATE problems SET content = '<p>存货发出计价的先进先出法怎么算？</p><p>例如月初结存&nbsp;100&nbsp;件&times;10&nbsp;元，本月购进&nbsp;200&nbsp;件&times;12&nbsp;元，发出&nbsp;150&nbsp;件时，发出成本是&nbsp;100&times;10&nbsp;+&nbsp;50&times;12&nbsp;=&nbsp;1600&nbsp;元吗？还是要按&ldquo;加权平均&rdquo;计算？</p>'
WHERE id = '9003';

INSERT INTO problems (id, class_id, member_id, create_name, title, content, solved, created) VALUES
 ('9101', '10102', '10011', '钱晓雨', '支票的提示付款期限从哪天开始算？', '<p>出票日当天算不算在10日内？</p><p>支票照片如下，手机横着拍的，需要向左旋转：</p><p><img src="{{base}}/files/img/qa-8.png"></p>', 1, '2024-05-29 10:12'),
 ('9102', '10102', '10001', '张三', '劳务报酬和工资薪金怎么区分？', '<p>兼职讲课的收入属于哪一类？</p>', 0, '2024-05-27 21:40'),
 ('9103', '10102', '10012', '孙一鸣', '小规模纳税人的征收率是多少？', '<p>还有减按1%的政策吗？</p>', 1, '2024-05-25 09:05'),
 ('9201', '10103', '10013', '周子航', '净现值和内含收益率结论矛盾时选哪个？', '<p>互斥方案决策时应以哪个指标为准？</p>', 1, '2024-05-28 15:30'),
 ('9202', '10103', '10002', '李四', '经营杠杆系数为什么总是大于1？', '<p>只要有固定成本就大于1吗？</p><p>按公式&nbsp;DOL&nbsp;=&nbsp;M&nbsp;&divide;&nbsp;(M&nbsp;&minus;&nbsp;F)，当&nbsp;F&nbsp;&gt;&nbsp;0&nbsp;且&nbsp;M&nbsp;&gt;&nbsp;F&nbsp;时分母小于分子，所以&nbsp;DOL&nbsp;&gt;&nbsp;1，对吗？</p>', 0, '2024-05-24 19:22'),
 ('9301', '10201', '10002', '李四', '等额支付系列的现值公式怎么记？', '<p>P/A 系数总是记混。</p><p>教材写的是&nbsp;(P/A,&nbsp;i,&nbsp;n)&nbsp;=&nbsp;[1&nbsp;&minus;&nbsp;(1&nbsp;+&nbsp;i)^(&minus;n)]&nbsp;&divide;&nbsp;i，这里是不是要求&nbsp;i&nbsp;&ne;&nbsp;0？年金现值是不是&nbsp;P&nbsp;=&nbsp;A&middot;(P/A,&nbsp;i,&nbsp;n)？</p>', 1, '2024-05-29 08:45'),
 ('9302', '10201', '10012', '孙一鸣', '价值工程的功能评价怎么做？', '<p>功能指数法和强制打分法有什么区别？</p>', 0, '2024-05-26 14:10'),
 ('9303', '10203', '10011', '钱晓雨', '网络图中的虚工作有什么作用？', '<p>什么时候需要画虚箭线？</p>', 1, '2024-05-23 16:00'),
 ('9401', '10301', '10001', '张三', 'Python 的列表和元组有什么区别？', '<p>什么时候应该用元组？</p>', 1, '2024-05-30 20:30'),
 ('9402', '10301', '10013', '周子航', '为什么修改函数默认参数里的列表会影响下一次调用？', '<p>def f(x=[]) 这种写法有什么问题？</p>', 1, '2024-05-28 22:05'),
 ('9403', '10301', '10012', '孙一鸣', 'pip 安装很慢怎么办？', '<p>有没有办法换源？</p>', 0, '2024-05-27 18:18'),
 ('9404', '10301', '10011', '钱晓雨', '虚拟环境有什么用？', '<p>每个项目都要建一个吗？</p>', 0, '2024-05-22 11:11'),
 ('9501', '10302', '10002', '李四', '什么时候应该建索引？', '<p>索引是不是越多越好？</p>', 1, '2024-05-29 13:37'),
 ('9502', '10302', '10001', '张三', '为什么要用绑定参数？', '<p>直接拼接字符串有什么风险？</p><p>比如&nbsp;sql&nbsp;=&nbsp;&quot;SELECT&nbsp;*&nbsp;FROM&nbsp;users&nbsp;WHERE&nbsp;age&nbsp;&gt;&nbsp;&quot;&nbsp;+&nbsp;age，输入&nbsp;&quot;0&nbsp;OR&nbsp;1=1&quot;&nbsp;会怎样？</p>', 1, '2024-05-21 09:50'),
 ('9601', '10303', '10013', '周子航', '断点续传是怎么实现的？', '<p>Range 请求头怎么写？</p><p>下载地址带参数时，例如&nbsp;/files/video/a.mp4?start=0&amp;end=99，服务器也会返回&nbsp;206&nbsp;吗？</p>', 1, '2024-05-28 10:00'),
 ('9701', '10401', '10012', '孙一鸣', '四级听力怎么提高？', '<p>每天练多久合适？</p>', 0, '2024-05-30 07:30'),
 ('9702', '10401', '10011', '钱晓雨', '四级作文有没有万能模板？', '<p>模板化的作文会扣分吗？</p>', 1, '2024-05-26 20:20');

INSERT INTO problem_adjuncts (problem_id, ord, url, type) VALUES
 ('9001', 1, '/files/img/qa-1.png', 'png'),
 ('9001', 2, '/files/video/lesson-1.mp4', 'mp4'),
 ('9002', 1, '/files/img/qa-2.png', 'png'),
 ('9601', 1, '/files/img/qa-3.png', 'png');

INSERT INTO answers (id, problem_id, member_id, create_name, user_type, content, created) VALUES
 ('A001', '9001', '10010', '王明老师', 1, '<p>坏账准备按应收账款余额百分比法或账龄分析法计提：</p><p>借：信用减值损失　贷：坏账准备。</p><p>完整的计提流程见讲义：<a href="{{base}}/files/doc/handout-2001.pdf">初级会计实务讲义.pdf</a></p>', '2024-05-30 10:00'),
 ('A002', '9001', '10012', '孙一鸣', 0, '<p>我整理了一张计提流程图，供参考。</p>', '2024-05-30 11:20'),
 ('A003', '9001', '10011', '钱晓雨', 0, '<p>谢谢老师，明白了！</p>', '2024-05-30 12:05'),
 ('A004', '9002', '10010', '王明老师', 1, '<p>折旧年限的变更属于会计估计变更，采用未来适用法处理，不调整以前年度。</p>', '2024-05-29 16:00'),
 ('A005', '9003', '10010', '王明老师', 1, '<p>先进先出法假定先购入的存货先发出，发出成本按最早批次的单价计算。请看讲解视频。</p>', '2024-05-28 09:30'),
 ('A006', '9005', '10010', '王明老师', 1, '<p>一般计入管理费用；用于生产产品的计入制造费用。</p>', '2024-05-26 14:00'),
 ('A007', '9101', '10010', '王明老师', 1, '<p>自出票日起算，出票日当天计入。</p>', '2024-05-29 12:00'),
 ('A008', '9401', '10014', '刘洋老师', 1, '<p>列表可变，元组不可变；元组可以作为字典的键。</p>', '2024-05-30 21:00'),
 ('A009', '9402', '10014', '刘洋老师', 1, '<p>默认参数只在定义函数时求值一次，应写成 x=None，再在函数体内创建新列表。</p>', '2024-05-29 08:00'),
 ('A010', '9502', '10014', '刘洋老师', 1, '<p>拼接字符串会导致 SQL 注入，绑定参数让输入只作为数据。</p>', '2024-05-21 10:30'),
 ('A011', '9601', '10014', '刘洋老师', 1, '<p>客户端发送 Range: bytes=起始位置-，服务器返回 206 与 Content-Range。</p>', '2024-05-28 11:00'),
-- A long discussion under 9001 (14 answers in all, two teachers and five members).
 ('A012', '9001', '10001', '张三', 0, '<p>余额百分比法是按期末应收账款余额乘以计提比例吗？</p>', '2024-05-30 13:40'),
 ('A013', '9001', '10015', '陈静老师', 1, '<p>是的。例如期末应收账款余额&nbsp;100&nbsp;万元，计提比例&nbsp;5%，坏账准备应有余额为&nbsp;100&times;5%&nbsp;=&nbsp;5&nbsp;万元，再减去计提前的贷方余额，差额就是本期应计提的金额。</p>', '2024-05-30 14:05'),
 ('A014', '9001', '10013', '周子航', 0, '<p>我画了一张账龄分析表，大家看看对不对。</p>', '2024-05-30 15:30'),
 ('A015', '9001', '10010', '王明老师', 1, '<p>周子航同学的表格是对的：账龄越长，计提比例越高。</p>', '2024-05-30 16:10'),
 ('A016', '9001', '10002', '李四', 0, '<p>已经确认的坏账后来又收回了，分录怎么写？</p>', '2024-05-30 19:45'),
 ('A017', '9001', '10010', '王明老师', 1, '<p>先借记应收账款、贷记坏账准备，恢复原来的应收账款，再借记银行存款、贷记应收账款。讲解视频和分录截图见附件。</p>', '2024-05-30 20:30'),
 ('A018', '9001', '10011', '钱晓雨', 0, '<p>明白了，收回时要先恢复再收款，两笔分录。</p>', '2024-05-31 08:15'),
 ('A019', '9001', '10012', '孙一鸣', 0, '<p>计提坏账准备影响当期利润吗？</p>', '2024-05-31 09:20'),
 ('A020', '9001', '10015', '陈静老师', 1, '<p>影响。计提时计入信用减值损失，减少当期利润；转回时冲减信用减值损失。两张表格对比见附件。</p>', '2024-05-31 10:00'),
 ('A021', '9001', '10001', '张三', 0, '<p>谢谢两位老师，这道题终于弄懂了！</p>', '2024-05-31 12:30'),
 ('A022', '9001', '10013', '周子航', 0, '<p>补充一点：小企业会计准则不计提坏账准备，实际发生时直接计入营业外支出。</p>', '2024-06-01 09:00');

INSERT INTO answer_adjuncts (answer_id, ord, url, type) VALUES
 ('A002', 1, '/files/img/qa-4.png', 'png'),
 ('A005', 1, '/files/video/lesson-2.mp4', 'mp4'),
 ('A005', 2, '/files/img/qa-5.png', 'png'),
 ('A011', 1, '/files/img/qa-6.png', 'png'),
 ('A014', 1, '/files/img/qa-9.png', 'png'),
 ('A017', 1, '/files/video/lesson-2.mp4', 'mp4'),
 ('A017', 2, '/files/img/qa-10.jpg', 'jpg'),
 ('A020', 1, '/files/img/qa-9.png', 'png'),
 ('A020', 2, '/files/img/qa-11.png', 'png');

-- ---------------------------------------------------------------- download centre
INSERT INTO resource_groups (id, class_id, title, sort) VALUES
 ('701', '10101', '讲义资料', 1), ('702', '10101', '历年真题', 2), ('703', '10102', '讲义资料', 1),
 ('704', '10201', '学习资料', 1), ('705', '10301', '源码与工具', 1), ('706', '10401', '词汇表', 1),
 ('707', '10303', '协议图解', 1), ('708', '10302', '脚本与图解', 1), ('709', '10202', '法规汇编', 1);

INSERT INTO resources (id, group_id, name, file, extend, paid, sort) VALUES
 ('801', '701', '初级会计实务第一章讲义', '/files/doc/res-801.pdf', 'PDF文档', 0, 1),
 ('802', '701', '会计分录速查表', '/files/img/res-802.png', 'PNG图片', 0, 2),
 ('803', '701', '全书思维导图合集', '/files/doc/res-803.zip', 'ZIP压缩包', 1, 3),
 ('804', '702', '2023年初级会计实务真题', '/files/doc/res-804.pdf', 'PDF文档', 1, 1),
 ('805', '702', '2022年初级会计实务真题', '/files/doc/res-805.pdf', 'PDF文档', 0, 2),
 ('806', '703', '经济法基础法条汇编', '/files/doc/res-806.pdf', 'PDF文档', 0, 1),
 ('807', '704', '工程经济公式手册', '/files/doc/res-807.pdf', 'PDF文档', 0, 1),
 ('808', '704', '网络计划图例', '/files/img/res-808.png', 'PNG图片', 0, 2),
 ('809', '705', '课程示例代码', '/files/doc/res-809.zip', 'ZIP压缩包', 0, 1),
 ('810', '705', 'Python 速查卡', '/files/doc/res-810.pdf', 'PDF文档', 1, 2),
 ('811', '706', '四级高频词汇表', '/files/doc/res-811.pdf', 'PDF文档', 0, 1),
 ('812', '707', 'TCP 三次握手图解', '/files/img/res-812.png', 'PNG图片', 0, 1),
 ('813', '702', '2024/2025 真题..汇总', '/files/doc/res-813.zip', 'ZIP压缩包', 0, 3),
 ('814', '703', '经济法基础 法条汇编（2024 修订版）', '/files/doc/res-814.PDF', 'PDF文档', 0, 2),
 ('815', '708', '数据库 设计范式图解', '/files/img/res-815.png', 'PNG图片', 1, 1);

-- Every group also offers one resource of each kind the download centre tells apart (PDF,
-- ZIP, JPG picture, a file without extension), ids group id + 11..14, every other one for
-- paying members, so each kind is open and closed to an ordinary member somewhere.
INSERT INTO resources (id, group_id, name, file, extend, paid, sort)
SELECT g.id || (10 + k.key + 1), g.id,
       c.name || ' ' || g.title || ' ' || json_extract(k.value, '$[0]'),
       json_extract(k.value, '$[1]') || g.id || (10 + k.key + 1) || json_extract(k.value, '$[2]'),
       json_extract(k.value, '$[3]'), (CAST(g.id AS INTEGER) + k.key + 1) % 2, 10 + k.key + 1
FROM resource_groups g JOIN course_classes c ON c.id = g.class_id,
     json_each('[["精编讲义","/files/doc/res-",".pdf","PDF文档"],["资料合集","/files/doc/res-",".zip","ZIP压缩包"],["知识导图","/files/img/res-",".jpg","JPG图片"],["考试大纲","/files/doc/res-","","文档"]]') k;

-- ---------------------------------------------------------------- member history
-- demo and vip have something in every personal list; guard has nothing in any of them.
INSERT INTO collections (member_id, kind, item_id, created) VALUES
 ('10001', 0, '200101', '2024-05-20 20:00'), ('10001', 0, '200302', '2024-05-21 20:00'),
 ('10001', 0, '201301', '2024-05-22 20:00'), ('10001', 0, '2023001', '2024-05-30 19:30'),
 ('10001', 1, '60102', '2024-05-27 20:15'), ('10001', 1, '61603', '2024-05-28 21:00'),
 ('10001', 1, '60303', '2024-05-29 21:40'), ('10001', 2, 'L01', '2024-05-29 09:00'),
 ('10002', 0, '200701', '2024-05-19 19:00'), ('10002', 0, '201401', '2024-05-23 19:00'),
 ('10002', 0, '200901', '2024-05-25 19:00'), ('10002', 1, '60401', '2024-05-26 21:10'),
 ('10002', 1, '61302', '2024-05-28 18:25'), ('10002', 1, '62201', '2024-05-29 22:30'),
 ('10002', 2, 'L02', '2024-05-29 10:00');

INSERT INTO play_logs (member_id, courseware_id, play_time, play_count, updated) VALUES
 ('10001', '200101', '2024-05-28 20:15', 3, 1716898500000),
 ('10001', '200102', '2024-05-28 20:45', 1, 1716900300000),
 ('10001', '201301', '2024-05-29 21:10', 2, 1716988200000),
 ('10001', '200301', '2024-05-30 19:05', 1, 1717067100000),
 ('10002', '200701', '2024-05-27 08:30', 4, 1716769800000),
 ('10002', '201401', '2024-05-29 22:00', 1, 1716991200000),
 ('10002', '200705', '2024-05-30 07:40', 2, 1717026000000),
 ('10001', '2023001', '2024-05-31 20:00', 1, 1717156800000),
 ('10002', '2023161', '2024-05-31 21:30', 1, 1717162200000),
 ('10002', '201801', '2024-06-01 09:15', 3, 1717204500000);

-- ---------------------------------------------------------------- the rest
INSERT INTO faq (id, question, answer) VALUES
 ('F01', '如何下载课程视频？', '在课程页面切换到“下载列表”，勾选视频后点击下载。'),
 ('F02', '忘记密码怎么办？', '在登录窗口点击“忘记密码”，通过手机验证码重置。'),
 ('F03', '如何成为会员？', '请联系客服开通会员，会员可观看全部课程并下载资料。'),
 ('F04', '题库的答题记录会保存吗？', '每答一题都会保存，可以随时继续答题。'),
 ('F05', '下载的视频保存在哪里？', '默认保存在用户数据目录，可在“选项设置”中修改下载路径。'),
 ('F06', '提问可以上传附件吗？', '可以上传图片和视频附件，数量和大小以会员权限为准。');

INSERT INTO versions (id, version_no, intro, url, created) VALUES
 ('V1', '1.0.0', '首个正式版本：课程、题库、问答与下载中心。', '/download/TessalySetup.exe', '2024-05-20 09:00');

INSERT INTO advisory_ways (way_type, advisory_type, number, sort) VALUES
 (1, 1, '400-800-1234', 1), (1, 2, '400-800-5678', 2), (2, 1, '800012345', 3), (3, 2, 'service@example.com', 4);

-- ---------------------------------------------------------------- generated files
-- Four videos of different lengths, in multiples of --video-seconds (default 6: 6 s, 30 s,
-- 2 min and 3 min); the two long ones at a lower rate to keep the data folder small.
INSERT INTO media (name, folder, kind, width, height, hue, label, length_factor, bitrate_kbit) VALUES
 ('lesson-1.mp4', 'video', 'mp4', 320, 180, 440, 'testsrc', 1, 3000),
 ('lesson-2.mp4', 'video', 'mp4', 320, 180, 523, 'testsrc2', 5, 3000),
 ('lesson-3.mp4', 'video', 'mp4', 320, 180, 659, 'smptebars', 20, 1000),
 ('lesson-4.mp4', 'video', 'mp4', 320, 180, 784, 'rgbtestsrc', 30, 1000);

-- Classification icons: the home page shows "-normal" and swaps to "-over" on hover.
INSERT INTO media (name, folder, kind, width, height, hue, label, style)
SELECT 'class-' || id || '-normal.png', 'img', 'png', 232, 146, (CAST(id AS INTEGER) * 83) % 360, 'CLASS ' || id, 'normal'
FROM course_classes WHERE level = 1;
INSERT INTO media (name, folder, kind, width, height, hue, label, style)
SELECT 'class-' || id || '-over.png', 'img', 'png', 232, 146, (CAST(id AS INTEGER) * 83) % 360, 'CLASS ' || id, 'over'
FROM course_classes WHERE level = 1;
INSERT INTO media (name, folder, kind, width, height, hue, label, style)
SELECT 'class-' || id || '.png', 'img', 'png', 120, 80, (CAST(id AS INTEGER) * 29) % 360, id, 'normal'
FROM course_classes WHERE level = 2;

INSERT INTO media (name, folder, kind, width, height, hue, label, style)
SELECT 'course-' || id || '.png', 'img', 'png', 308, 220, (CAST(id AS INTEGER) * 47) % 360, 'COURSE ' || id, 'normal'
FROM courses;
INSERT INTO media (name, folder, kind, width, height, hue, label, style)
SELECT 'cw-' || id || '.png', 'img', 'png', 132, 100, (CAST(course_id AS INTEGER) * 47) % 360, 'L' || ord, 'normal'
FROM coursewares WHERE course_id <> '2023';
INSERT INTO media (name, folder, kind, width, height, hue, label, style)
SELECT DISTINCT substr(image, 12), 'img', 'png', 132, 100, CAST(substr(catalog_id, 6) AS INTEGER) * 30,
       'CH ' || substr(catalog_id, 6), 'normal'
FROM coursewares WHERE course_id = '2023';
INSERT INTO media (name, folder, kind, width, height, hue, label, style)
SELECT 'teacher-' || id || '.png', 'img', 'png', 120, 120, (CAST(id AS INTEGER) * 45) % 360, '', 'photo'
FROM teachers;
INSERT INTO media (name, folder, kind, width, height, hue, label, style)
SELECT 'member-' || id || '.png', 'img', 'png', 100, 100, (CAST(id AS INTEGER) * 61) % 360, '', 'photo'
FROM members WHERE photo LIKE '/files/img/member-%';
INSERT INTO media (name, folder, kind, width, height, hue, label, style)
SELECT substr(image, 12), 'img', 'png', 610, 150, (sort * 70 + length(image) * 13) % 360, 'TESSALY ' || upper(section) || ' ' || sort, 'banner'
FROM banners;
INSERT INTO media (name, folder, kind, width, height, hue, label, style)
SELECT substr(image, 12), 'img', 'png', 228, 178, (CAST(substr(id, 2) AS INTEGER) * 100) % 360, 'LIVE ' || id, 'normal'
FROM live_rooms;
INSERT INTO media (name, folder, kind, width, height, hue, label, style) VALUES
 ('q-fig-1.png', 'img', 'png', 480, 270, 20, 'FIG 1 BALANCE 400/200', 'normal'),
 ('q-fig-2.png', 'img', 'png', 480, 270, 60, 'FIG 2 CASH FLOW', 'normal'),
 ('q-fig-3.png', 'img', 'png', 480, 270, 110, 'FIG 3 NETWORK 18', 'normal'),
 ('q-fig-4.png', 'img', 'png', 480, 270, 200, 'PRINT SUM 1-5', 'normal'),
 ('q-fig-5.png', 'img', 'png', 480, 270, 250, 'SYN / SYN ACK / ACK', 'normal'),
 ('q-fig-6.png', 'img', 'png', 480, 270, 300, 'SALES A B C D', 'normal'),
 ('qa-1.png', 'img', 'png', 400, 300, 10, 'QA 1', 'normal'),
 ('qa-2.png', 'img', 'png', 400, 300, 70, 'QA 2', 'normal'),
 ('qa-3.png', 'img', 'png', 400, 300, 130, 'QA 3', 'normal'),
 ('qa-4.png', 'img', 'png', 400, 300, 190, 'QA 4', 'normal'),
 ('qa-5.png', 'img', 'png', 400, 300, 250, 'QA 5', 'normal'),
 ('qa-6.png', 'img', 'png', 400, 300, 310, 'QA 6', 'normal'),
 ('qa-9.png', 'img', 'png', 400, 300, 40, 'QA 9 AGEING TABLE', 'normal'),
 ('qa-10.jpg', 'img', 'jpg', 640, 480, 160, 'QA 10 ENTRIES', 'normal'),
 ('qa-11.png', 'img', 'png', 400, 300, 220, 'QA 11 PROFIT', 'normal'),
 -- Large pictures (wider than 1600, taller than 1000) and portrait ones painted a quarter
 -- turn clockwise, as a scan or a phone photo taken the wrong way round.
 ('q-fig-7.png', 'img', 'png', 2400, 1500, 40, 'FIG 7 STOCK RECEIPT 2400X1500', 'normal'),
 ('q-fig-8.jpg', 'img', 'jpg', 1240, 1754, 280, 'FIG 8 EQUITY - TURN LEFT', 'turned'),
 ('qa-7.jpg', 'img', 'jpg', 2048, 1536, 90, 'QA 7 PHOTO 2048X1536', 'normal'),
 ('qa-8.png', 'img', 'png', 900, 1600, 340, 'QA 8 CHEQUE - TURN LEFT', 'turned'),
 ('res-802.png', 'img', 'png', 800, 600, 30, 'ENTRIES', 'normal'),
 ('res-808.png', 'img', 'png', 800, 600, 120, 'NETWORK PLAN', 'normal'),
 ('res-812.png', 'img', 'png', 800, 600, 220, 'TCP HANDSHAKE', 'normal'),
 ('res-815.png', 'img', 'png', 800, 600, 160, 'NORMAL FORMS', 'normal');

INSERT INTO media (name, folder, kind, label, extra)
SELECT 'handout-' || id || '.pdf', 'doc', 'pdf', 'Tessaly handout - course ' || id,
       'Lecture notes of course ' || id || '|Generated by the Tessaly demo service|Chapter summaries and key points'
FROM courses WHERE lessons <> '[]';
INSERT INTO media (name, folder, kind, label, extra)
SELECT DISTINCT substr(handout, 12), 'doc', 'pdf',
       'Tessaly handout - course 2023 chapter ' || substr(handout, 25, 2),
       'Lecture notes of one chapter|Generated by the Tessaly demo service'
FROM coursewares WHERE course_id = '2023' AND handout <> '';
-- PDF content also for the files without extension (LIKE ignores the case of ".PDF").
INSERT INTO media (name, folder, kind, label, extra)
SELECT substr(file, 12), 'doc', 'pdf', 'Tessaly resource ' || id,
       'Download centre resource ' || id || '|Generated by the Tessaly demo service'
FROM resources WHERE file LIKE '%.pdf' OR substr(file, 12) NOT LIKE '%.%';
INSERT INTO media (name, folder, kind, width, height, hue, label, style)
SELECT substr(file, 12), 'img', 'jpg', 480, 360, (CAST(id AS INTEGER) * 7) % 360, 'MAP ' || id, 'normal'
FROM resources WHERE file LIKE '%.jpg';
INSERT INTO media (name, folder, kind, label, extra) VALUES
 ('res-803.zip', 'doc', 'zip', 'Mind maps', 'res-801.pdf|res-802.png'),
 ('res-809.zip', 'doc', 'zip', 'Sample code', 'res-810.pdf'),
 ('res-813.zip', 'doc', 'zip', 'Past papers', 'res-804.pdf|res-805.pdf');
INSERT INTO media (name, folder, kind, label, extra)
SELECT 'res-' || id || '.zip', 'doc', 'zip', 'Collection ' || id,
       'res-' || group_id || '11.pdf|res-' || group_id || '13.jpg'
FROM resources WHERE file LIKE '%.zip' AND id LIKE group_id || '__';

-- Each course ware's video address is a link to one of the four videos.
INSERT INTO media (name, folder, kind, extra)
SELECT substr(video, 14), 'video', 'link',
       'lesson-' || ((ord - 1 + CAST(course_id AS INTEGER)) % 4 + 1) || '.mp4'
FROM coursewares;
