// The plain records of the exam pages: what a paper row knows, and one question of the paper
// being answered. The list rows wrap them (examiteminfo.h); the exam session keeps them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ts::exam {

enum QuestionType : std::int32_t {
    kSingleChoice = 0,
    kMultipleChoice = 1,
    kWrittenAnswer = 2,
    kTrueFalse = 3,
};

// A question's square on the answer sheet.
enum QuestionState : std::int32_t {
    kNotDone = 0,
    kDone = 1,
    kRight = 2,
    kWrong = 3,
};

// A paper (catalog entry) with the exam entry it was listed under.
struct PaperFields {
    std::string oneLevelId;
    std::string twoLevelId;
    std::string paperTypeId;
    std::string paperListId;
    std::string catalogId;  // `id` of the catalog entry
    std::string catalogName;
    std::string pId;
    std::int32_t count = 0;     // questions
    std::int32_t didCount = 0;  // questions answered
    std::int32_t starLevel = 0;
    std::int32_t memberNum = 0;
    bool result = false;  // activated for the member
};

// One question of the current paper.
struct QuestionFields {
    // Copied from the paper.
    std::string oneLevelId;
    std::string twoLevelId;
    std::string paperTypeId;
    std::string paperListId;
    std::string paperCatalogId;
    std::string paperName;

    std::int32_t seqNo = 0;          // 1-based position in the paper
    std::int32_t questionCount = 0;  // questions of the paper
    std::int32_t state = kNotDone;
    std::int32_t correctFlag = 0;  // the isCorrect last sent: 0 matched, 1 not
    double score = 0;              // earned by the last recorded answer
    bool analysisView = false;     // opens on the analysis page

    // From getQuestionInfo.
    std::string id;
    std::int32_t typeCode = 0;
    std::array<std::string, 6> options;  // A … F
    std::string title;
    std::string problem;
    std::string answer;  // the correct answer
    std::int32_t fullScore = 0;
    std::string analysis;
    std::string document;
    std::string video;
    std::string image;
    bool collected = false;
    std::string userAnswer;
};

}  // namespace ts::exam
