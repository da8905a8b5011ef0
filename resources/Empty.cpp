// Resource libraries hold only their compiled resources.
