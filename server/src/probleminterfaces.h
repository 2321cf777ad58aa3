// The Q&A forum: classes, question lists with paging and search, questions and answers
// with attachments, asking and answering.
#pragma once

namespace demo {

class InterfaceRegistry;

class ProblemInterfaces {
  public:
    static void Register(InterfaceRegistry& registry);
};

}  // namespace demo
