-- Tables of the demo service. Ids are texts, as the service sends them.
-- Addresses are kept relative ("/files/...") or with the "{{base}}" marker inside rich
-- content; the service turns both into absolute addresses of its own port when replying.

CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);

CREATE TABLE members (
    id TEXT PRIMARY KEY,
    account TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    password TEXT,                -- seed only: replaced by the salted hash at seeding
    password_salt TEXT NOT NULL DEFAULT '',
    password_hash TEXT NOT NULL DEFAULT '',
    phone TEXT UNIQUE,
    email TEXT NOT NULL DEFAULT '',
    company TEXT NOT NULL DEFAULT '',
    position TEXT NOT NULL DEFAULT '',
    state INTEGER NOT NULL DEFAULT 0,           -- 1: paying member
    photo TEXT NOT NULL DEFAULT '',
    first_login INTEGER NOT NULL DEFAULT 1,
    confirm_new_device INTEGER NOT NULL DEFAULT 0,
    can_ask INTEGER NOT NULL DEFAULT 1,
    upload_size TEXT NOT NULL DEFAULT '3',
    download_size TEXT NOT NULL DEFAULT '5',
    download_speed TEXT NOT NULL DEFAULT '2',
    upload_img_size TEXT NOT NULL DEFAULT '2',
    upload_img_type TEXT NOT NULL DEFAULT 'jpg,png,gif,bmp',
    upload_video_size TEXT NOT NULL DEFAULT '20',
    upload_video_type TEXT NOT NULL DEFAULT 'mp4,mov'
);

CREATE TABLE trusted_devices (
    member_id TEXT NOT NULL, device_id TEXT NOT NULL, PRIMARY KEY (member_id, device_id));

CREATE TABLE sessions (
    member_id TEXT NOT NULL, device_id TEXT NOT NULL, valid_until INTEGER NOT NULL,
    PRIMARY KEY (member_id, device_id));

CREATE TABLE course_classes (
    id TEXT PRIMARY KEY, pid TEXT NOT NULL, level INTEGER NOT NULL, name TEXT NOT NULL,
    icon TEXT NOT NULL DEFAULT '', sort INTEGER NOT NULL DEFAULT 0);

CREATE TABLE teachers (id TEXT PRIMARY KEY, name TEXT NOT NULL, photo TEXT NOT NULL, info TEXT NOT NULL);

CREATE TABLE courses (
    id TEXT PRIMARY KEY, class_id TEXT NOT NULL, grp INTEGER NOT NULL DEFAULT 1,
    name TEXT NOT NULL, teacher_id TEXT NOT NULL, remark TEXT NOT NULL DEFAULT '',
    lessons TEXT NOT NULL,           -- JSON array of lesson titles
    login_from INTEGER NOT NULL,     -- lessons from this one on need a signed-in member
    paid_from INTEGER NOT NULL,      -- and from this one on a right (0: none)
    sort INTEGER NOT NULL DEFAULT 0);

-- state: 0 free, 1 needs a signed-in member, 2 needs a right (paying member or buyer).
-- download: who may download the video of those who may watch it: 0 all of them,
-- 1 paying members and buyers of the course, 2 paying members only.
CREATE TABLE coursewares (
    id TEXT PRIMARY KEY, course_id TEXT NOT NULL, ord INTEGER NOT NULL, name TEXT NOT NULL,
    catalog_id TEXT NOT NULL, state INTEGER NOT NULL, download INTEGER NOT NULL DEFAULT 1,
    video TEXT NOT NULL, image TEXT NOT NULL,
    handout TEXT NOT NULL DEFAULT '', look_num INTEGER NOT NULL DEFAULT 0,
    remark TEXT NOT NULL DEFAULT '');
CREATE INDEX coursewares_by_course ON coursewares (course_id, ord);

CREATE TABLE member_courses (member_id TEXT NOT NULL, course_id TEXT NOT NULL,
    PRIMARY KEY (member_id, course_id));

CREATE TABLE home_courses (kind TEXT NOT NULL, courseware_id TEXT NOT NULL, sort INTEGER NOT NULL);

CREATE TABLE banners (section TEXT NOT NULL, class_id TEXT NOT NULL DEFAULT '',
    image TEXT NOT NULL, st INTEGER NOT NULL DEFAULT 1, sort INTEGER NOT NULL DEFAULT 0);

CREATE TABLE informs (id TEXT PRIMARY KEY, flag TEXT NOT NULL, title TEXT NOT NULL,
    details TEXT NOT NULL, created TEXT NOT NULL, top INTEGER NOT NULL DEFAULT 0,
    st TEXT NOT NULL DEFAULT '1');

CREATE TABLE live_rooms (id TEXT PRIMARY KEY, name TEXT NOT NULL, image TEXT NOT NULL,
    teacher TEXT NOT NULL, begin_date TEXT NOT NULL, begin_time TEXT NOT NULL, end_time TEXT NOT NULL);

-- kind: 0 course ware, 1 exam question, 2 live room
CREATE TABLE collections (member_id TEXT NOT NULL, kind INTEGER NOT NULL, item_id TEXT NOT NULL,
    created TEXT NOT NULL, PRIMARY KEY (member_id, kind, item_id));

CREATE TABLE play_logs (member_id TEXT NOT NULL, courseware_id TEXT NOT NULL,
    play_time TEXT NOT NULL, play_count INTEGER NOT NULL DEFAULT 1, updated INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (member_id, courseware_id));

CREATE TABLE paper_types (id TEXT PRIMARY KEY, name TEXT NOT NULL, sort INTEGER NOT NULL DEFAULT 0);

CREATE TABLE paper_lists (id TEXT PRIMARY KEY, class_id TEXT NOT NULL, type_id TEXT NOT NULL,
    name TEXT NOT NULL, paid INTEGER NOT NULL DEFAULT 0, sort INTEGER NOT NULL DEFAULT 0);

CREATE TABLE paper_catalogs (id TEXT PRIMARY KEY, list_id TEXT NOT NULL, name TEXT NOT NULL,
    star INTEGER NOT NULL, teacher TEXT NOT NULL, test_time INTEGER NOT NULL,
    member_num INTEGER NOT NULL DEFAULT 0,
    bank_ids TEXT NOT NULL,          -- JSON array of question_bank ids
    sort INTEGER NOT NULL DEFAULT 0);

-- type: 0 single choice, 1 multiple choice, 2 written answer, 3 true/false
CREATE TABLE question_bank (id TEXT PRIMARY KEY, type INTEGER NOT NULL, title TEXT NOT NULL,
    problem TEXT NOT NULL DEFAULT '', a TEXT NOT NULL DEFAULT '', b TEXT NOT NULL DEFAULT '',
    c TEXT NOT NULL DEFAULT '', d TEXT NOT NULL DEFAULT '', e TEXT NOT NULL DEFAULT '',
    f TEXT NOT NULL DEFAULT '', answer TEXT NOT NULL, score INTEGER NOT NULL,
    analysis TEXT NOT NULL DEFAULT '', document TEXT NOT NULL DEFAULT '',
    video TEXT NOT NULL DEFAULT '', image TEXT NOT NULL DEFAULT '');

-- The questions of each paper catalogue, copied from the bank (filled by the seed).
CREATE TABLE questions (id TEXT PRIMARY KEY, catalog_id TEXT NOT NULL, bank_id TEXT NOT NULL);

CREATE TABLE attempts (member_id TEXT NOT NULL, catalog_id TEXT NOT NULL, started INTEGER NOT NULL,
    PRIMARY KEY (member_id, catalog_id));

CREATE TABLE answer_logs (member_id TEXT NOT NULL, catalog_id TEXT NOT NULL,
    question_id TEXT NOT NULL, answer TEXT NOT NULL, is_correct TEXT NOT NULL,
    score TEXT NOT NULL, logged INTEGER NOT NULL,
    PRIMARY KEY (member_id, catalog_id, question_id));

CREATE TABLE error_book (member_id TEXT NOT NULL, catalog_id TEXT NOT NULL,
    question_id TEXT NOT NULL, created TEXT NOT NULL,
    PRIMARY KEY (member_id, catalog_id, question_id));

CREATE TABLE problems (id TEXT PRIMARY KEY, class_id TEXT NOT NULL, member_id TEXT NOT NULL,
    create_name TEXT NOT NULL, title TEXT NOT NULL, content TEXT NOT NULL,
    solved INTEGER NOT NULL DEFAULT 0, created TEXT NOT NULL);

CREATE TABLE problem_adjuncts (problem_id TEXT NOT NULL, ord INTEGER NOT NULL,
    url TEXT NOT NULL, type TEXT NOT NULL);

-- user_type: 1 teacher, 0 member
CREATE TABLE answers (id TEXT PRIMARY KEY, problem_id TEXT NOT NULL, member_id TEXT NOT NULL,
    create_name TEXT NOT NULL, user_type INTEGER NOT NULL, content TEXT NOT NULL,
    created TEXT NOT NULL);

CREATE TABLE answer_adjuncts (answer_id TEXT NOT NULL, ord INTEGER NOT NULL,
    url TEXT NOT NULL, type TEXT NOT NULL);

CREATE TABLE resource_groups (id TEXT PRIMARY KEY, class_id TEXT NOT NULL, title TEXT NOT NULL,
    sort INTEGER NOT NULL DEFAULT 0);

CREATE TABLE resources (id TEXT PRIMARY KEY, group_id TEXT NOT NULL, name TEXT NOT NULL,
    file TEXT NOT NULL, extend TEXT NOT NULL, paid INTEGER NOT NULL DEFAULT 0,
    sort INTEGER NOT NULL DEFAULT 0);

CREATE TABLE faq (id TEXT PRIMARY KEY, question TEXT NOT NULL, answer TEXT NOT NULL);

CREATE TABLE versions (id TEXT PRIMARY KEY, version_no TEXT NOT NULL, intro TEXT NOT NULL,
    url TEXT NOT NULL, created TEXT NOT NULL);

CREATE TABLE advisory_ways (way_type INTEGER NOT NULL, advisory_type INTEGER NOT NULL,
    number TEXT NOT NULL, sort INTEGER NOT NULL DEFAULT 0);

CREATE TABLE opinions (id INTEGER PRIMARY KEY AUTOINCREMENT, member_id TEXT NOT NULL,
    flag TEXT NOT NULL, content TEXT NOT NULL, email TEXT NOT NULL, other_contact TEXT NOT NULL,
    created TEXT NOT NULL);

-- Files the service generates at first start. folder: img, video or doc under media/.
-- kind: png, jpg, mp4, pdf, zip, link. For png and jpg "style" is the painter's style
-- (normal, over, photo, banner, turned). For mp4 "label" names the test pattern, "hue" the
-- tone in Hz, "length_factor" the length in multiples of --video-seconds and
-- "bitrate_kbit" the constant video rate; for pdf "label" is the title and "extra" the
-- lines ("|"-separated); for zip "extra" lists the media files to pack ("|"-separated); a
-- link is another name, in the same folder, of the file "extra".
CREATE TABLE media (name TEXT PRIMARY KEY, folder TEXT NOT NULL, kind TEXT NOT NULL,
    width INTEGER NOT NULL DEFAULT 0, height INTEGER NOT NULL DEFAULT 0,
    hue INTEGER NOT NULL DEFAULT 0, label TEXT NOT NULL DEFAULT '',
    style TEXT NOT NULL DEFAULT 'normal', extra TEXT NOT NULL DEFAULT '',
    length_factor INTEGER NOT NULL DEFAULT 1, bitrate_kbit INTEGER NOT NULL DEFAULT 3000);
